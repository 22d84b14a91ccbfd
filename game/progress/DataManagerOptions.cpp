// DataManager: the option values passed through to the option settings, the language choice
// from the device, and the interstitial and rewarded display times.
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/frame/Engine.h"
#include "game/config/Setting.h"
#include "game/localisation/LanguageManager.h"
#include "game/progress/DataManager.h"
#include "game/progress/OpitonSettingWithPlaying.h"
#include "game/progress/OptionSetting.h"
#include "game/progress/SaveKeys.h"

namespace vantor::util {
namespace {

using vantor::data::Languages;

// Two minutes, added to the stored interstitial time by UpdateLastInterstitialAdDisplayedTime. The
// sum may lie in the future.
constexpr std::chrono::seconds kRewardedPushBack{120};

struct OptionSlots {
  Manager::OptionSetting* options = nullptr;
  Manager::OpitonSettingWithPlaying* playing = nullptr;
  std::unique_ptr<Manager::OptionSetting> ownOptions;
  std::unique_ptr<Manager::OpitonSettingWithPlaying> ownPlaying;
  const Manager::LanguageManager* languages = nullptr;
  // Unset means the engine's platform is asked for the language instead.
  std::optional<std::string> deviceLanguage;
};

// Built on the first call, so it does not depend on the initialisation order of other source
// files.
OptionSlots& Slots() {
  static OptionSlots slots;
  return slots;
}

// "2026-03-05T10:00:00Z": UTC, to the second.
std::string ToUtcText(WallClock::TimePoint time) {
  // Rounding down, not toward zero, keeps the time of day non-negative before 1970: one second
  // before the epoch gives 1969-12-31 and 23:59:59.
  const auto days = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::year_month_day date{days};
  // A fraction of a second is dropped by the format below, which prints whole seconds.
  const std::chrono::hh_mm_ss clock{time - days};
  // A four-digit year needs 20 characters and the terminating null.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

std::optional<WallClock::TimePoint> FromUtcText(const std::string& text) {
  int year = 0, hour = 0, minute = 0, second = 0;
  unsigned month = 0, day = 0;
  char zone = 0;
  // All seven fields must be filled, and the character right after the seconds must be Z.
  // "10:00:00.5Z" therefore fails, since the dot lands in zone. Text after the Z is not looked at.
  if (std::sscanf(text.c_str(), " %d-%u-%uT%d:%d:%d%c", &year, &month, &day, &hour, &minute, &second, &zone) != 7 ||
      zone != 'Z') {
    return std::nullopt;
  }
  // Building the date does not check it; ok() below turns down days such as 2026-02-30.
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
  // Second 60 passes, as a leap second is written that way.
  if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60) {
    return std::nullopt;
  }
  return LocalTime(year, month, day, hour, minute, second);
}

// True for empty text too. This lets callers tell a time that was never stored from one that is
// damaged.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

// ---- option objects ----------------------------------------------------------

void DataManager::UseOptionSettings(Manager::OptionSetting* options, Manager::OpitonSettingWithPlaying* playing) {
  Slots().options = options;
  Slots().playing = playing;
  Slots().ownOptions.reset();
  Slots().ownPlaying.reset();
}

void DataManager::UseLanguageManager(const Manager::LanguageManager* languages) { Slots().languages = languages; }

Manager::OptionSetting& DataManager::Options() {
  OptionSlots& slots = Slots();
  if (slots.options) return *slots.options;
  if (!slots.ownOptions) slots.ownOptions = std::make_unique<Manager::OptionSetting>();
  return *slots.ownOptions;
}

Manager::OpitonSettingWithPlaying& DataManager::PlayingOptions() {
  OptionSlots& slots = Slots();
  if (slots.playing) return *slots.playing;
  if (!slots.ownPlaying) slots.ownPlaying = std::make_unique<Manager::OpitonSettingWithPlaying>();
  return *slots.ownPlaying;
}

// These accessors keep no copy of a value. Each call looks up the current object, so a swap
// through UseOptionSettings takes effect at once.
Languages DataManager::LanguageSetting() { return Options().LanguageSetting(); }
void DataManager::SetLanguageSetting(Languages value) { Options().SetLanguageSetting(value); }
float DataManager::BackgroundMusicVolume() { return Options().BackgroundMusicVolume(); }
void DataManager::SetBackgroundMusicVolume(float value) { Options().SetBackgroundMusicVolume(value); }
float DataManager::EffectSoundVolume() { return Options().EffectSoundVolume(); }
void DataManager::SetEffectSoundVolume(float value) { Options().SetEffectSoundVolume(value); }
float DataManager::ChatAppearingSpeed() { return Options().ChatAppearingSpeed(); }
void DataManager::SetChatAppearingSpeed(float value) { Options().SetChatAppearingSpeed(value); }
bool DataManager::DidEndCreditDisplayed() { return PlayingOptions().DidEndCreditDisplayed(); }
void DataManager::SetDidEndCreditDisplayed(bool value) { PlayingOptions().SetDidEndCreditDisplayed(value); }
int DataManager::ClearCount() { return PlayingOptions().ClearCount(); }
void DataManager::SetClearCount(int value) { PlayingOptions().DoSetClearCount(value); }
DataManager::GameReview DataManager::GetGameReviewCheck() { return PlayingOptions().GetGameReviewCheck(); }
void DataManager::SetGameReviewCheck(GameReview state) { PlayingOptions().SetGameReviewCheck(state); }
bool DataManager::GetNoticeForceCloseCheckDAY() { return PlayingOptions().GetNoticeForceCloseCheckDAY(); }
void DataManager::SetNoticeForceCloseCheckDAY() { PlayingOptions().SetNoticeForceCloseCheckDAY(); }

// ---- language ------------------------------------------------------------------

void DataManager::InitLanguageSetting() {
  Options().SetLanguageSetting(Options().LanguageSetting());
  // A language already chosen is left alone. The result can be dropped because
  // GetSystemLanguageSetting stores it itself.
  if (Options().LanguageSetting() == Languages::NONE) (void)GetSystemLanguageSetting();
}

void DataManager::SetDeviceLanguage(std::string deviceLanguage) { Slots().deviceLanguage = std::move(deviceLanguage); }

Languages DataManager::LanguageOfDevice(std::string_view device) {
  std::string code;
  // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
  // char may hold.
  for (char c : device) code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // "zh-TW", "pt_BR": the language part decides.
  const std::string language = code.substr(0, code.find_first_of("-_"));
  struct Mapping {
    const char* code;
    const char* name;
    Languages language;
  };
  // Several spellings share one language: both Chinese names and "zh" give CNT, and "in" is the
  // older code for Indonesian.
  static constexpr Mapping kMappings[] = {
      {"ko", "korean", Languages::KOR},     {"ja", "japanese", Languages::JPN},
      {"zh", "chinese", Languages::CNT},    {"zh", "chinesesimplified", Languages::CNT},
      {"zh", "chinesetraditional", Languages::CNT}, {"de", "german", Languages::GER},
      {"fr", "french", Languages::FRE},     {"ru", "russian", Languages::RUS},
      {"id", "indonesian", Languages::IDN}, {"in", "indonesian", Languages::IDN},
      {"th", "thai", Languages::THA},       {"vi", "vietnamese", Languages::VNM},
  };
  for (const auto& mapping : kMappings) {
    // The cut part is compared with the code, the whole text with the name. "zh-TW" matches
    // through "zh", "Korean" through "korean", while "pt_BR" matches neither and ends as ENG.
    if (language == mapping.code || code == mapping.name) return mapping.language;
  }
  return Languages::ENG;
}

// Despite its name this also writes: the result replaces the stored language setting. The language
// set by SetDeviceLanguage comes first, then the engine's, then "en".
Languages DataManager::GetSystemLanguageSetting() {
  std::string device = "en";
  if (Slots().deviceLanguage) {
    device = *Slots().deviceLanguage;
  } else if (engine::Engine* current = engine::Engine::Current()) {
    device = current->GetPlatform().Device().language;
  }
  Languages result = LanguageOfDevice(device);
  const Manager::LanguageManager fallback;
  const Manager::LanguageManager& languages = Slots().languages ? *Slots().languages : fallback;
  // ENG is the last resort and is not itself checked for being enabled.
  if (!languages.CheckEnableLanguages(result)) result = Languages::ENG;
  Options().SetLanguageSetting(result);
  return result;
}

// ---- interstitial and rewarded display times ------------------------------------

float DataManager::DoCalculateTimeSpanFromCurrentTime(const std::string& text) {
  // Returned when there is no usable time. IsSkipForCoolTime tests for strictly less than this
  // same setting, so an equal value means no waiting.
  const float gap = SettingFloat(CoreSystem::Setting::INTERSTITIAL_AD_COOL_SEC_TIME_MAX);
  if (IsBlank(text)) return gap;
  const auto stored = FromUtcText(text);
  if (!stored) {
    engine::Log::Warning("progress: the stored interstitial time \"", text, "\" cannot be read; not waiting for it");
    return gap;
  }
  // Negative when the stored time lies ahead of now, as it can after a push-back; with a positive
  // gap that still counts as waiting.
  return static_cast<float>((WallClock::Get().UtcNow() - *stored).count());
}

// True while the interstitial should be held back. A missing or unreadable time gives false, so a
// damaged entry cannot block the display for good.
bool DataManager::IsSkipForCoolTime() {
  const float gap = SettingFloat(CoreSystem::Setting::INTERSTITIAL_AD_COOL_SEC_TIME_MAX);
  return DoCalculateTimeSpanFromCurrentTime(Prefs().GetString(SaveKeys::LastInterstitialAdDisplayTime, "")) < gap;
}

void DataManager::SetLastInterstitialAdDisplayedTime() {
  Prefs().SetString(SaveKeys::LastInterstitialAdDisplayTime, ToUtcText(WallClock::Get().UtcNow()));
  SavePreferences();
}

void DataManager::UpdateLastInterstitialAdDisplayedTime() {
  const std::string text = Prefs().GetString(SaveKeys::LastInterstitialAdDisplayTime, "");
  // With no readable time stored, the push-back counts from now.
  const auto stored = IsBlank(text) ? std::nullopt : FromUtcText(text);
  // The push-back is added to the stored time, not to now, so it extends a wait already running; a
  // time long past may stay in the past.
  const WallClock::TimePoint base = stored ? *stored : WallClock::Get().UtcNow();
  Prefs().SetString(SaveKeys::LastInterstitialAdDisplayTime, ToUtcText(base + kRewardedPushBack));
  SavePreferences();
}

// The caller must pass UTC, because ToUtcText appends the Z without converting. The interstitial
// time is not touched.
void DataManager::SetLastRewardedAdDisplayTime(WallClock::TimePoint utcTime) {
  Prefs().SetString(SaveKeys::LastRewardedAdDisplayTime, ToUtcText(utcTime));
  SavePreferences();
}

}  // namespace vantor::util
