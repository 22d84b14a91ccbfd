#include "game/plugins/AdvertisingAdapter.h"

#include "game/progress/DataManager.h"

namespace vantor::plugin {

using vantor::util::DataManager;

AdvertisingAdapter& AdvertisingAdapter::Get() {
  static AdvertisingAdapter adapter;
  return adapter;
}

void AdvertisingAdapter::ShowInterstitialAd(Action onClose) {
  if (_skipInterstitalAD) {
    _skipInterstitalAD = false;
    if (onClose) onClose();
    return;
  }
  if (DataManager::IsSkipForCoolTime()) {
    if (onClose) onClose();
    return;
  }
  ++requests_;
  _onInterstitialCloseCallback = std::move(onClose);
  if (HasInterstitialReady()) return;  // the close would arrive through the SDK's events
  DoOnCloseInterstitialAd();
}

void AdvertisingAdapter::DoOnCloseInterstitialAd() {
  DataManager::SetLastInterstitialAdDisplayedTime();
  // Taken out first, so a callback that asks for another interstitial is kept.
  Action callback = std::move(_onInterstitialCloseCallback);
  _onInterstitialCloseCallback = nullptr;
  if (callback) callback();
}

}  // namespace vantor::plugin
