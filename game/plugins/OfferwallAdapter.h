#pragma once
// The offerwall adapter: connects to the offerwall SDK at start-up, opens the wall when the
// store asks, reports failures and the wall's closing back to the store, and turns currency
// earned in the wall into tickets (one unit, one ticket). Placement events are global; each
// handler first checks that the event is about the current request (IsCurrentOfferwallPlacement).
// Currency that is not positive changes nothing. The SDK is not owned and outlives the adapter.
#include <functional>
#include <string>

#include "game/plugins/IOfferwallListener.h"
#include "game/plugins/IOfferwallSdk.h"

namespace vantor::plugin {

class OfferwallAdapter final : public IOfferwallSdkListener {
 public:
  static constexpr const char* OfferwallPlacementId = "Offerwall_Velm Chronicle_Free_AOS";
  static constexpr const char* AnnouncementPlacementId = "";

  OfferwallAdapter(IOfferwallSdk& sdk, std::string sdkKey);
  ~OfferwallAdapter() override;

  void Initialize();
  void RegisterOfferwallEvents();
  // listener must stay alive until it heard its outcome or cancelled (the store lives for the run).
  void ShowOfferwall(IOfferwallListener* listener);
  void CancelShowOfferwall();
  void RequestOfferwallContent();
  bool IsCurrentOfferwallPlacement(const OfferwallPlacementPtr& placement) const;
  // Runs after earned currency was added (the game screen refreshes its store button).
  void SetOnTicketsEarned(std::function<void(int)> onEarned) { onEarned_ = std::move(onEarned); }

  bool Requested() const { return _showOfferwallOnReady; }

  // IOfferwallSdkListener
  void OnConnectSuccess() override;
  void OnConnectFailure(const std::string& error) override;
  void OnConnectWarning(const std::string& warning) override;
  void OnCurrencyEarned(const std::string& currencyName, int amount) override;
  void OnRequestSuccess(const OfferwallPlacementPtr& placement) override;
  void OnRequestFailure(const OfferwallPlacementPtr& placement, const std::string& error) override;
  void OnContentReady(const OfferwallPlacementPtr& placement) override;
  void OnContentShown(const OfferwallPlacementPtr& /*placement*/) override {}
  void OnContentDismissed(const OfferwallPlacementPtr& placement) override;

 private:
  void ShowOfferwallContent(const OfferwallPlacementPtr& placement);
  void DoCallBackOnConnectFailed();
  void DoOnOfferwallRequestFailed(const std::string& message);
  void DoOnOfferwallDismiss();
  void RequestCurrencyEarn(const std::string& currencyName, int amount);

  IOfferwallSdk& sdk_;
  std::string sdkKey_;
  IOfferwallListener* _offerwallCallbackListener = nullptr;
  bool _showOfferwallOnReady = false;
  bool _eventsRegistered = false;
  OfferwallPlacementPtr _offerwallPlacement;
  std::function<void(int)> onEarned_;
};

}  // namespace vantor::plugin
