/*
 * Carries a request for the wall from ShowOfferwall to a single outcome for its listener. The
 * request raises _showOfferwallOnReady, passes through connecting and RequestOfferwallContent, and
 * reaches ShowOfferwallContent from either OnRequestSuccess or OnContentReady. The listener stays
 * stored until the wall closes, a step fails or the request is cancelled. Earned currency takes
 * its own path and needs no running request.
 */
#include "game/plugins/OfferwallAdapter.h"

#include "game/progress/DataManager.h"

namespace vantor::plugin {

using vantor::util::DataManager;

OfferwallAdapter::OfferwallAdapter(IOfferwallSdk& sdk, std::string sdkKey) : sdk_(sdk), sdkKey_(std::move(sdkKey)) {}

// The SDK outlives the adapter and holds a plain pointer to it, so a later event would call a
// destroyed object if the listener stayed set.
OfferwallAdapter::~OfferwallAdapter() { sdk_.SetListener(nullptr); }

void OfferwallAdapter::Initialize() {
  RegisterOfferwallEvents();
  sdk_.SetLogLevel(OfferwallLogLevel::Errors);
  if (!sdk_.IsConnected()) sdk_.Connect(sdkKey_);
}

void OfferwallAdapter::RegisterOfferwallEvents() {
  // ShowOfferwall comes here again after Initialize when there is no connection yet; the flag
  // makes the repeat do nothing.
  if (_eventsRegistered) return;
  _eventsRegistered = true;
  // One listener takes the connect, currency and placement events; the announcement placement
  // (named "") matches no placement the SDK reports, so its events are ignored by the filter.
  sdk_.SetListener(this);
}

void OfferwallAdapter::ShowOfferwall(IOfferwallListener* listener) {
  _offerwallCallbackListener = listener;
  _showOfferwallOnReady = true;
  if (sdk_.IsConnected()) {
    RequestOfferwallContent();
    return;
  }
  RegisterOfferwallEvents();
  sdk_.SetLogLevel(OfferwallLogLevel::Errors);
  sdk_.Connect(sdkKey_);
}

void OfferwallAdapter::CancelShowOfferwall() {
  _showOfferwallOnReady = false;
  _offerwallCallbackListener = nullptr;
  _offerwallPlacement = nullptr;
}

void OfferwallAdapter::RequestOfferwallContent() {
  _offerwallPlacement = sdk_.CreatePlacement(OfferwallPlacementId);
  sdk_.RequestContent(_offerwallPlacement);
}

// While no placement is stored the name alone decides; once one is stored only that same object
// passes, which drops late events of an earlier request. A late event can pass after a cancel, but
// the lowered flag then keeps ShowOfferwallContent from opening the wall.
bool OfferwallAdapter::IsCurrentOfferwallPlacement(const OfferwallPlacementPtr& placement) const {
  return placement && placement->name == OfferwallPlacementId &&
         (!_offerwallPlacement || _offerwallPlacement == placement);
}

void OfferwallAdapter::OnConnectSuccess() {
  // A stored placement means the content was already asked for, so a repeated connect event does
  // not ask twice.
  if (_showOfferwallOnReady && !_offerwallPlacement) RequestOfferwallContent();
}

void OfferwallAdapter::OnConnectWarning(const std::string& /*warning*/) {
  if (sdk_.IsConnected()) OnConnectSuccess();
}

void OfferwallAdapter::OnConnectFailure(const std::string& /*error*/) { DoCallBackOnConnectFailed(); }

void OfferwallAdapter::DoCallBackOnConnectFailed() {
  _showOfferwallOnReady = false;
  _offerwallPlacement = nullptr;
  if (IOfferwallListener* listener = _offerwallCallbackListener) {
    // Cleared before the call, so a listener that asks for the wall again from its callback keeps
    // its new registration. The request-failed and dismiss paths do the same.
    _offerwallCallbackListener = nullptr;
    listener->OnOfferwallConnectFailed();
  }
}

void OfferwallAdapter::OnRequestSuccess(const OfferwallPlacementPtr& placement) {
  if (!IsCurrentOfferwallPlacement(placement)) return;
  if (!placement->contentAvailable) {
    DoOnOfferwallRequestFailed(placement->name + " has no available content.");
    return;
  }
  // Content that is available but not ready yet is shown later, from OnContentReady.
  if (placement->contentReady) ShowOfferwallContent(placement);
}

void OfferwallAdapter::OnRequestFailure(const OfferwallPlacementPtr& placement, const std::string& error) {
  if (IsCurrentOfferwallPlacement(placement)) DoOnOfferwallRequestFailed(error);
}

void OfferwallAdapter::OnContentReady(const OfferwallPlacementPtr& placement) {
  if (IsCurrentOfferwallPlacement(placement)) ShowOfferwallContent(placement);
}

void OfferwallAdapter::OnContentDismissed(const OfferwallPlacementPtr& placement) {
  if (!IsCurrentOfferwallPlacement(placement)) return;
  DoOnOfferwallDismiss();
  sdk_.RequestCurrencyBalance();
}

void OfferwallAdapter::ShowOfferwallContent(const OfferwallPlacementPtr& placement) {
  if (!_showOfferwallOnReady) return;  // cancelled, or already shown for this request
  _showOfferwallOnReady = false;
  sdk_.ShowContent(placement);
}

void OfferwallAdapter::DoOnOfferwallRequestFailed(const std::string& message) {
  _showOfferwallOnReady = false;
  _offerwallPlacement = nullptr;
  if (IOfferwallListener* listener = _offerwallCallbackListener) {
    _offerwallCallbackListener = nullptr;
    listener->OnOfferwallRequestFailed(message);
  }
}

void OfferwallAdapter::DoOnOfferwallDismiss() {
  _showOfferwallOnReady = false;
  _offerwallPlacement = nullptr;
  if (IOfferwallListener* listener = _offerwallCallbackListener) {
    _offerwallCallbackListener = nullptr;
    listener->OnOfferwallDismiss();
  }
}

void OfferwallAdapter::OnCurrencyEarned(const std::string& currencyName, int amount) {
  RequestCurrencyEarn(currencyName, amount);
}

void OfferwallAdapter::RequestCurrencyEarn(const std::string& currencyName, int amount) {
  if (amount <= 0) return;  // nothing earned takes nothing away
  // The tickets are adjusted before the alert and the hook run: 30 earned units adjust the tickets
  // by 30, then onEarned_ gets 30.
  DataManager::AdjustTicketAmount(amount);
  sdk_.ShowEarnedCurrencyAlert(currencyName, amount);
  if (onEarned_) onEarned_(amount);
}

}  // namespace vantor::plugin
