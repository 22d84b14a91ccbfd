#pragma once
// The game's thin static front over the engine's audio manager: loading it at start-up, music
// and effects by audio id, the UI click and the two category volumes. Every call is ignored
// while the audio manager does not exist (before Init completes, or in tests without sound).
#include <functional>
#include <string>

namespace vantor::media {

class SoundManager {
 public:
  static constexpr const char* MUSIC_CATEGORY = "Music_Category";
  static constexpr const char* SOUND_CATEGORY = "Sound_Category";

  // Loads the audio manager from its configuration resource on the current engine; onComplete
  // runs once when it is ready (also when the configuration could not be read: the game then
  // runs without sound).
  static void Init(std::function<void()> onComplete);
  static void Music_Volume(float v);
  static void EFM_Volume(float v);
  // Plays music by audio id; the track already playing under that id is stopped with a 1-second
  // fade first, so it restarts. An unknown id is ignored.
  static void Music_Play(const std::string& name);
  // Stops the current music with a fade-out of _value seconds.
  static void Music_Stop(float _value);
  // Plays an effect; an unknown or empty id is ignored.
  static void EFM_Play(const std::string& name);
  static void Click();
};

}  // namespace vantor::media
