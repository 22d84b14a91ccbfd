#include "game/progress/OpitonSettingWithPlaying.h"

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"
#include "game/progress/WallClock.h"

namespace Manager {
namespace {

using vantor::util::DataManager;

engine::PreferencesStore& Prefs() { return engine::PreferencesStore::Get(); }

// A local date as the number YYYYMMDD; days back from today.
int LocalDateNumber(int daysBack = 0) {
  const auto local = vantor::util::WallClock::Get().LocalNow();
  const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(local) - std::chrono::days{daysBack}};
  return static_cast<int>(date.year()) * 10000 + static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(date.day()));
}

// Earlier builds stored the day of the month only (1 to 31).
bool IsDayOfMonthOnly(int stored) { return stored >= 1 && stored <= 31; }

// A value of the earlier-build file; the fallback when the file or key is missing. Throws
// engine::StoreError when the file cannot be read.
template <typename T>
T FromPlayerData(const char* key, T fallback) {
  return DataManager::Store().Load<T>(key, OpitonSettingWithPlaying::PlayerDataFilePath, fallback);
}

}  // namespace

OpitonSettingWithPlaying::OpitonSettingWithPlaying() : _ConvertOptionSettingData(Prefs().GetBool(ConvertKey, false)) {}

void OpitonSettingWithPlaying::Init() {
  SetDidEndCreditDisplayed(DidEndCreditDisplayed());
  DoSetClearCount(ClearCount());
  DoSetGameReviewCheck(GetGameReviewCheck());
  if (!_ConvertOptionSettingData) {
    _ConvertOptionSettingData = true;
    Prefs().SetBool(ConvertKey, true);
  }
}

bool OpitonSettingWithPlaying::DidEndCreditDisplayed() {
  if (_ConvertOptionSettingData) return Prefs().GetBool(EndCreditDisplayedFactor, false);
  if (!DataManager::Store().FileExists(PlayerDataFilePath)) return false;
  try {
    return FromPlayerData<bool>(EndCreditDisplayedFactor, false);
  } catch (const engine::StoreError& e) {
    engine::Log::Warning("options: ", e.what());
    return false;
  }
}

void OpitonSettingWithPlaying::SetDidEndCreditDisplayed(bool value) { Prefs().SetBool(EndCreditDisplayedFactor, value); }

int OpitonSettingWithPlaying::ClearCount() {
  if (_ConvertOptionSettingData) return Prefs().GetInt(ClearCountDataKey, 0);
  try {
    return FromPlayerData<int32_t>(ClearCountDataKey, 0);
  } catch (const engine::StoreError& e) {
    engine::Log::Warning("options: ", e.what());
    return 0;
  }
}

void OpitonSettingWithPlaying::DoSetClearCount(int count) { Prefs().SetInt(ClearCountDataKey, count); }

OpitonSettingWithPlaying::GameReview OpitonSettingWithPlaying::GetGameReviewCheck() {
  int value = -1;
  if (_ConvertOptionSettingData) {
    value = Prefs().GetInt(GameReviewCheck, -1);
  } else {
    try {
      value = FromPlayerData<int32_t>(GameReviewCheck, -1);
    } catch (const engine::StoreError& e) {
      engine::Log::Warning("options: ", e.what(), "; no review request");
      return GameReview::Done;
    }
  }
  switch (value) {
    case static_cast<int>(GameReview::More): return GameReview::More;
    case static_cast<int>(GameReview::Done): return GameReview::Done;
    default: return GameReview::None;  // -1 (never stored) and unknown values
  }
}

void OpitonSettingWithPlaying::DoSetGameReviewCheck(GameReview state) {
  Prefs().SetInt(GameReviewCheck, static_cast<int>(state));
}

bool OpitonSettingWithPlaying::GetNoticeForceCloseCheckDAY() {
  int stored = -1;
  if (_ConvertOptionSettingData) {
    stored = Prefs().GetInt(NoticeForceCloseCheckDAY, -1);
  } else {
    try {
      stored = FromPlayerData<int32_t>(NoticeForceCloseCheckDAY, -1);
    } catch (const engine::StoreError& e) {
      engine::Log::Warning("options: ", e.what());
      return true;
    }
  }
  // Whole local dates are compared (a notice closed on 5 March shows again on 5 April); a day of
  // the month stored by an earlier build is compared as it was.
  const int today = LocalDateNumber();
  if (stored == today) return true;
  if (IsDayOfMonthOnly(stored)) return stored == today % 100;
  if (stored != -1) return false;
  // The first start after the notice exists shows none: it counts as closed yesterday.
  Prefs().SetInt(NoticeForceCloseCheckDAY, LocalDateNumber(1));
  return true;
}

void OpitonSettingWithPlaying::SetNoticeForceCloseCheckDAY() { Prefs().SetInt(NoticeForceCloseCheckDAY, LocalDateNumber()); }

}  // namespace Manager
