/*
 * Simulates an offerwall SDK with timed calls: connect, request, show, complete, dismiss, then
 * collect the balance. Each step changes state and reports to the listener through Invoke, while
 * the screen hears of changes through Changed. A placement must be requested after connecting and
 * become ready before ShowContent accepts it, and one wall shows at a time.
 */
#include "game/plugins/LocalOfferwall.h"

#include <charconv>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace vantor::plugin {

namespace {
constexpr double kBalanceDelay = 0.3;
constexpr double kAlertSeconds = 2.5;
}  // namespace

LocalOfferwall::LocalOfferwall(LocalOfferwallSettings settings, bool headless)
    : settings_(std::move(settings)), headless_(headless) {}

void LocalOfferwall::Connect(const std::string& sdkKey) {
  // Repeated calls are ignored while an attempt runs or after it succeeds. A failed attempt clears
  // connecting_, so Connect can then be tried again.
  if (connecting_ || connected_) return;
  connecting_ = true;
  Invoke([this, keyMissing = sdkKey.empty()] {
    connecting_ = false;
    if (keyMissing || settings_.connect == "fail") {
      if (logLevel_ != OfferwallLogLevel::None)
        engine::Log::Warning("LocalOfferwall: connect failed", keyMissing ? " (no SDK key in the settings)" : "");
      if (listener_) listener_->OnConnectFailure(keyMissing ? "no SDK key" : "connect failed");
      return;
    }
    connected_ = true;
    if (!listener_) return;
    if (settings_.connect == "warning") listener_->OnConnectWarning("connected with a warning");
    else listener_->OnConnectSuccess();
  }, settings_.connectDelay);
}

OfferwallPlacementPtr LocalOfferwall::CreatePlacement(const std::string& name) {
  auto placement = std::make_shared<OfferwallPlacement>();
  placement->name = name;
  return placement;
}

void LocalOfferwall::RequestContent(const OfferwallPlacementPtr& placement) {
  if (!placement) return;
  Invoke([this, placement] {
    if (!connected_) {
      if (listener_) listener_->OnRequestFailure(placement, "not connected");
      return;
    }
    std::string outcome = "ready";
    // The cursor moves only for requests made while connected; a "not connected" failure uses up
    // no entry.
    if (contentCursor_ < settings_.content.size()) outcome = settings_.content[contentCursor_++];
    if (outcome.rfind("error:", 0) == 0) {
      if (listener_) listener_->OnRequestFailure(placement, outcome.substr(6));
      return;
    }
    // With no offers configured, even "ready" gives a successful request without content.
    placement->contentAvailable = outcome == "ready" && !settings_.offers.empty();
    placement->contentReady = false;
    if (listener_) listener_->OnRequestSuccess(placement);
    if (!placement->contentAvailable) return;
    Invoke([this, placement] {
      placement->contentReady = true;
      if (listener_) listener_->OnContentReady(placement);
    }, settings_.readyDelay);
  }, settings_.requestDelay);
}

void LocalOfferwall::ShowContent(const OfferwallPlacementPtr& placement) {
  if (!placement || !placement->contentReady || showing_) return;
  placement->contentReady = false;  // content is shown once
  showing_ = placement;
  completed_.assign(settings_.offers.size(), false);
  // The number identifies this wall to the delayed headless call. If the wall is dismissed and
  // another opens before the delay ends, the old call sees a different number and leaves the new
  // wall alone.
  const uint64_t wall = ++wallId_;
  Changed();
  Invoke([this, placement] {
    if (listener_) listener_->OnContentShown(placement);
  }, 0);
  if (!headless_ || settings_.headless == "none") return;
  Invoke([this, wall] {
    if (!showing_ || wallId_ != wall) return;
    const std::string& policy = settings_.headless;
    if (policy.rfind("complete:", 0) == 0) {
      size_t offer = 0;
      // 9 is the length of "complete:", so "complete:2" gives offer 2. Text that is not a number
      // leaves 0, and Complete refuses an index out of range; the wall closes either way.
      std::from_chars(policy.data() + 9, policy.data() + policy.size(), offer);
      Complete(offer);
    }
    Dismiss();
  }, settings_.headlessDelay);
}

bool LocalOfferwall::Complete(size_t offer) {
  if (!showing_ || offer >= settings_.offers.size() || completed_[offer]) return false;
  completed_[offer] = true;
  pending_ += settings_.offers[offer].tickets;
  Changed();
  return true;
}

void LocalOfferwall::Dismiss() {
  if (!showing_) return;
  // Cleared before Changed, so that a redraw already sees the wall as closed. The local copy keeps
  // the placement for the delayed event.
  OfferwallPlacementPtr placement = std::move(showing_);
  showing_ = nullptr;
  Changed();
  Invoke([this, placement] {
    if (listener_) listener_->OnContentDismissed(placement);
  }, 0);
}

bool LocalOfferwall::OnEscClick() {
  if (!showing_) return false;
  Dismiss();
  return true;
}

void LocalOfferwall::RequestCurrencyBalance() {
  Invoke([this] {
    if (pending_ <= 0) return;
    const int amount = pending_;
    // Zeroed before the listener runs, so a second request already waiting finds nothing and the
    // same tickets are not paid twice.
    pending_ = 0;
    if (listener_) listener_->OnCurrencyEarned(kCurrencyName, amount);
  }, kBalanceDelay);
}

void LocalOfferwall::ShowEarnedCurrencyAlert(const std::string& currencyName, int amount) {
  alert_ = engine::Concat("You earned ", amount, " ", currencyName);
  const uint64_t id = ++alertId_;
  Changed();
  // A newer alert restarts the time: if one comes 1 second after the first, the first timer at 2.5
  // finds another id, and the text clears at 3.5.
  Invoke([this, id] {
    if (alertId_ != id) return;
    alert_.clear();
    Changed();
  }, kAlertSeconds);
}

}  // namespace vantor::plugin
