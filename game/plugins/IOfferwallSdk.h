#pragma once
// What the offerwall adapter needs from an offerwall SDK: connect with a key, named placements
// with request, content checks and show, a currency-balance check that reports earned currency,
// a default earned-currency alert and a logging level. Events reach the listener on the main
// thread, never from inside the call that caused them. Placement events are global: each
// carries the placement it is about. LocalOfferwall is the stand-in on this platform.
#include <memory>
#include <string>

namespace vantor::plugin {

// A placement of one request; the SDK and the adapter share it, and compare by identity.
struct OfferwallPlacement {
  std::string name;
  bool contentAvailable = false;
  bool contentReady = false;
};
using OfferwallPlacementPtr = std::shared_ptr<OfferwallPlacement>;

class IOfferwallSdkListener {
 public:
  virtual ~IOfferwallSdkListener() = default;
  virtual void OnConnectSuccess() = 0;
  virtual void OnConnectFailure(const std::string& error) = 0;
  virtual void OnConnectWarning(const std::string& warning) = 0;
  virtual void OnCurrencyEarned(const std::string& currencyName, int amount) = 0;
  virtual void OnRequestSuccess(const OfferwallPlacementPtr& placement) = 0;
  virtual void OnRequestFailure(const OfferwallPlacementPtr& placement, const std::string& error) = 0;
  virtual void OnContentReady(const OfferwallPlacementPtr& placement) = 0;
  virtual void OnContentShown(const OfferwallPlacementPtr& placement) = 0;
  virtual void OnContentDismissed(const OfferwallPlacementPtr& placement) = 0;
};

enum class OfferwallLogLevel { Verbose, Errors, None };

class IOfferwallSdk {
 public:
  virtual ~IOfferwallSdk() = default;
  // Not owned; null detaches.
  virtual void SetListener(IOfferwallSdkListener* listener) = 0;
  virtual void SetLogLevel(OfferwallLogLevel level) = 0;
  virtual void Connect(const std::string& sdkKey) = 0;
  virtual bool IsConnected() const = 0;
  virtual OfferwallPlacementPtr CreatePlacement(const std::string& name) = 0;
  virtual void RequestContent(const OfferwallPlacementPtr& placement) = 0;
  virtual void ShowContent(const OfferwallPlacementPtr& placement) = 0;
  // Reports the currency earned since the last check through OnCurrencyEarned (nothing when none).
  virtual void RequestCurrencyBalance() = 0;
  virtual void ShowEarnedCurrencyAlert(const std::string& currencyName, int amount) = 0;
};

}  // namespace vantor::plugin
