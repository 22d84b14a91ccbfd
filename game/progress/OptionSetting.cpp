/*
 * Loads, caches and stores the player's options. Load() picks the source of the volumes and the
 * speed by the conversion flag, while each setter writes to the preferences only. Init() therefore
 * belongs before the first setter: on an unconverted installation it would overwrite a newly set
 * value with the one from the old file. The volume and speed getters fill their cached field on
 * first use, with a negative number meaning not read yet; the language is read afresh on each
 * call.
 */
#include "game/progress/OptionSetting.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"
#include "game/config/Define.h"
#include "game/config/Setting.h"
#include "game/progress/DataManager.h"

namespace Manager {
namespace {

using vantor::util::DataManager;

engine::PreferencesStore& Prefs() { return engine::PreferencesStore::Get(); }

}  // namespace

OptionSetting::OptionSetting() : _ConvertOptionSettingData(Prefs().GetBool(ConvertOptionSettingDataKey, false)) {}

void OptionSetting::SetVolumeListeners(std::function<void(float)> music, std::function<void(float)> effect) {
  musicVolumeListener_ = std::move(music);
  effectVolumeListener_ = std::move(effect);
}

// A damaged old file costs the player only the stored value, because the store's error ends here
// and the default is returned.
float OptionSetting::Load(const char* key, float defaultValue) {
  if (_ConvertOptionSettingData) return Prefs().GetFloat(key, defaultValue);
  try {
    return DataManager::Store().Load<float>(key, SettingDataFilePath, defaultValue);
  } catch (const engine::StoreError& e) {
    engine::Log::Warning("options: ", e.what(), "; using the default");
    return defaultValue;
  }
}

// The getters must run while the flag is still false, since that is what sends Load() to the old
// file; with the flag set first, they would look in the preferences and copy defaults. On later
// starts this rewrites the preferences from themselves, with the speed clamped, and fills the
// cached fields without calling the volume listeners.
void OptionSetting::Init() {
  DoSetBackgroundMusicVolume(DoGetBackgroundMusicVolume());
  DoSetEffectSoundVolume(DoGetEffectSoundVolume());
  DoSetChatAppearingSpeed(DoGetChatAppearingSpeed());
  if (!_ConvertOptionSettingData) {
    _ConvertOptionSettingData = true;
    Prefs().SetBool(ConvertOptionSettingDataKey, true);
  }
}

float OptionSetting::DoGetBackgroundMusicVolume() { return Load(BackgroundMusicVolumeSettingKey, vantor::global::Define::DEFAULT_MUSIC_VOLUME); }
float OptionSetting::DoGetEffectSoundVolume() { return Load(EffectSoundVolumeSettingKey, vantor::global::Define::DEFAULT_EFM_VOLUME); }
// With a fallback of 1.0, a stored 0.2 gives 0.5, a stored 3 stays 3 and an infinite one gives
// 1.0. The fallback is checked first, so a default of 0.3 becomes 1.0, not the minimum.
float OptionSetting::ClampChatAppearingSpeed(float stored, float fallback) {
  if (!std::isfinite(fallback) || fallback < MIN_CHAT_APPEARING_SPEED) fallback = 1.0f;
  if (!std::isfinite(stored)) return fallback;
  return stored < MIN_CHAT_APPEARING_SPEED ? MIN_CHAT_APPEARING_SPEED : stored;
}

float OptionSetting::DoGetChatAppearingSpeed() {
  const float fallback = DataManager::SettingFloat(CoreSystem::Setting::DEFAULT_GAME_SPEED);
  return ClampChatAppearingSpeed(Load(ChatAppearingSpeedSettingKey, fallback), fallback);
}

void OptionSetting::DoSetBackgroundMusicVolume(float v) {
  _backgroundMusicVolume = v;
  Prefs().SetFloat(BackgroundMusicVolumeSettingKey, v);
}
void OptionSetting::DoSetEffectSoundVolume(float v) {
  _effectSoundVolume = v;
  Prefs().SetFloat(EffectSoundVolumeSettingKey, v);
}
void OptionSetting::DoSetChatAppearingSpeed(float v) {
  _chatAppearingSpeed = v;
  Prefs().SetFloat(ChatAppearingSpeedSettingKey, v);
}

float OptionSetting::BackgroundMusicVolume() {
  if (_backgroundMusicVolume < 0) _backgroundMusicVolume = DoGetBackgroundMusicVolume();
  return _backgroundMusicVolume;
}
void OptionSetting::SetBackgroundMusicVolume(float v) {
  if (musicVolumeListener_) musicVolumeListener_(v);
  DoSetBackgroundMusicVolume(v);
}
float OptionSetting::EffectSoundVolume() {
  if (_effectSoundVolume < 0) _effectSoundVolume = DoGetEffectSoundVolume();
  return _effectSoundVolume;
}
void OptionSetting::SetEffectSoundVolume(float v) {
  if (effectVolumeListener_) effectVolumeListener_(v);
  DoSetEffectSoundVolume(v);
}
float OptionSetting::ChatAppearingSpeed() {
  // Unread until now (negative), or set to something unusable since: read and clamp again.
  if (!(_chatAppearingSpeed >= MIN_CHAT_APPEARING_SPEED) || !std::isfinite(_chatAppearingSpeed)) {
    // The setter keeps its number unclamped: after a conversion, setting 0.2 makes the next call
    // read 0.2 back and cache 0.5, while the preferences still hold 0.2.
    _chatAppearingSpeed = DoGetChatAppearingSpeed();
  }
  return _chatAppearingSpeed;
}
void OptionSetting::SetChatAppearingSpeed(float v) { DoSetChatAppearingSpeed(v); }

vantor::data::Languages OptionSetting::LanguageSetting() {
  // Stays -1, no language chosen, if the file's read throws.
  int value = -1;
  if (_ConvertOptionSettingData || !DataManager::Store().FileExists(SettingDataFilePath)) {
    value = Prefs().GetInt(LanguageSettingKey, -1);
  } else {
    try {
      value = DataManager::Store().Load<int32_t>(LanguageSettingKey, SettingDataFilePath, -1);
    } catch (const engine::StoreError& e) {
      engine::Log::Warning("options: ", e.what(), "; no language chosen yet");
    }
  }
  // A number that names no language counts as none chosen.
  if (value < -1 || value >= vantor::data::kLanguageCount) value = -1;
  return static_cast<vantor::data::Languages>(value);
}

void OptionSetting::SetLanguageSetting(vantor::data::Languages value) {
  Prefs().SetInt(LanguageSettingKey, static_cast<int>(value));
}

}  // namespace Manager
