#pragma once
// The stand-in offerwall of this platform: an IOfferwallSdk whose connect, requests and walls
// take time on the engine's clock and end as LocalOfferwallSettings says. A shown wall lists a
// few fictional offers; completing one credits its tickets to the wall's balance, which the
// game collects with RequestCurrencyBalance after the wall is dismissed, as real offerwalls
// credit through their servers. Events reach the listener from delayed calls only.
#include <functional>
#include <string>
#include <vector>

#include "engine/frame/Engine.h"
#include "game/plugins/IOfferwallSdk.h"
#include "game/plugins/LocalAdSettings.h"

namespace vantor::plugin {

class LocalOfferwall final : public IOfferwallSdk, private engine::RoutineOwner {
 public:
  static constexpr const char* kCurrencyName = "Tickets";

  LocalOfferwall(LocalOfferwallSettings settings, bool headless);

  void SetListener(IOfferwallSdkListener* listener) override { listener_ = listener; }
  void SetLogLevel(OfferwallLogLevel level) override { logLevel_ = level; }
  void Connect(const std::string& sdkKey) override;
  bool IsConnected() const override { return connected_; }
  OfferwallPlacementPtr CreatePlacement(const std::string& name) override;
  void RequestContent(const OfferwallPlacementPtr& placement) override;
  void ShowContent(const OfferwallPlacementPtr& placement) override;
  void RequestCurrencyBalance() override;
  void ShowEarnedCurrencyAlert(const std::string& currencyName, int amount) override;

  // The wall on screen (what LocalOfferwallScreen draws).
  bool Showing() const { return showing_ != nullptr; }
  const std::vector<LocalOffer>& Offers() const { return settings_.offers; }
  bool Completed(size_t offer) const { return offer < completed_.size() && completed_[offer]; }
  // Completes an offer of the wall on screen (once per offer); false when it cannot.
  bool Complete(size_t offer);
  // The wall's close control.
  void Dismiss();
  // The back key: closes the wall when one shows.
  bool OnEscClick();
  // The earned-currency alert on screen, empty when none.
  const std::string& Alert() const { return alert_; }
  // Credited and not yet collected.
  int PendingCurrency() const { return pending_; }
  void SetOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

 private:
  void Changed() { if (onChanged_) onChanged_(); }

  LocalOfferwallSettings settings_;
  bool headless_ = false;
  IOfferwallSdkListener* listener_ = nullptr;
  OfferwallLogLevel logLevel_ = OfferwallLogLevel::Verbose;
  bool connecting_ = false;
  bool connected_ = false;
  size_t contentCursor_ = 0;
  OfferwallPlacementPtr showing_;
  std::vector<bool> completed_;
  int pending_ = 0;
  std::string alert_;
  uint64_t alertId_ = 0;
  uint64_t wallId_ = 0;
  std::function<void()> onChanged_;
};

}  // namespace vantor::plugin
