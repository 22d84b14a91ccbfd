#pragma once
// The player's options: music and effect volume, chat appearing speed and language, kept in
// the preferences store. Earlier builds kept them in the save-store file "Setting.bytes"; until
// Init() has moved them over (and marked the move done in the preferences), the values are read
// from that file.
#include <functional>

#include "game/localisation/Languages.h"

namespace Manager {

class OptionSetting {
 public:
  static constexpr const char* SettingDataFilePath = "Setting.bytes";
  static constexpr const char* ConvertOptionSettingDataKey = "ConvertOptionSettingDataKey";
  static constexpr const char* BackgroundMusicVolumeSettingKey = "BackgroundVolume";
  static constexpr const char* EffectSoundVolumeSettingKey = "EffectSoundVolume";
  static constexpr const char* ChatAppearingSpeedSettingKey = "TextAppearingSpeed";
  static constexpr const char* LanguageSettingKey = "Language";
  // The slowest chat speed. Every delay of the chat is divided by the speed, so a stored speed
  // that is zero, negative or not a number reads as a usable one (see ChatAppearingSpeed).
  static constexpr float MIN_CHAT_APPEARING_SPEED = 0.5f;
  // A stored speed made usable: not a number (or infinite) gives fallback, anything below the
  // minimum gives the minimum.
  static float ClampChatAppearingSpeed(float stored, float fallback);

  // Reads the conversion flag from the preferences.
  OptionSetting();

  // The conversion step: copies the three values into the preferences and marks them moved.
  void Init();

  // Where the volume setters send the new volume first (the audio manager's music and effect
  // categories); start-up connects them.
  void SetVolumeListeners(std::function<void(float)> music, std::function<void(float)> effect);

  float BackgroundMusicVolume();
  void SetBackgroundMusicVolume(float v);
  float EffectSoundVolume();
  void SetEffectSoundVolume(float v);
  // The stored speed, clamped as ClampChatAppearingSpeed says (the default speed for a value
  // that is not a number).
  float ChatAppearingSpeed();
  void SetChatAppearingSpeed(float v);
  vantor::data::Languages LanguageSetting();
  void SetLanguageSetting(vantor::data::Languages value);

  float DoGetBackgroundMusicVolume();
  float DoGetEffectSoundVolume();
  float DoGetChatAppearingSpeed();
  void DoSetBackgroundMusicVolume(float v);
  void DoSetEffectSoundVolume(float v);
  void DoSetChatAppearingSpeed(float v);

  bool IsConverted() const { return _ConvertOptionSettingData; }

 private:
  float Load(const char* key, float defaultValue);

  bool _ConvertOptionSettingData = false;
  float _backgroundMusicVolume = -1;
  float _effectSoundVolume = -1;
  float _chatAppearingSpeed = -1;
  std::function<void(float)> musicVolumeListener_;
  std::function<void(float)> effectVolumeListener_;
};

}  // namespace Manager
