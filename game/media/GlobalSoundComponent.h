#pragma once
// A scene-level player of sound files by name ("Sounds/<name>"): the button click, background
// music and one effect at a time. The audio manager owns the mixer (SDL_mixer has one music
// stream), so this player plays through it: the name is the audio id of the file of that name
// in the audio configuration, in the music or effect category, whose volumes are the player's
// settings. Get() is the instance in the scene; without one it throws.
#include <string>

#include "engine/node/Component.h"

namespace vantor::util {

class GlobalSoundComponent : public engine::Component {
 public:
  static constexpr const char* SoundFilePath = "Sounds/";
  static constexpr const char* kMissingMessage = "Global Sound Component does not exists in scene";

  // The instance; std::logic_error with kMissingMessage when the scene has none.
  static GlobalSoundComponent& Get();

  void Awake() override;
  void OnDestroy() override;

  void PlayButtonClick();
  // Ignored for an empty name. playImmediately false fades in over 1 second; savePlayHistory
  // remembers the name as the music to restore.
  void PlayBackgroundMusic(const std::string& soundFileName, bool loop, bool savePlayHistory, bool playImmediately);
  void StopBackgroundMusic(bool removePlayHistory, bool stopImmediately);
  void PlayEffectSound(const std::string& soundFileName);

 private:
  static inline GlobalSoundComponent* _instance = nullptr;
};

}  // namespace vantor::util
