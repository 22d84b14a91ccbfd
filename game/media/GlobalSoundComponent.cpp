/*
 * Plays sounds by name for the scene through the shared audio manager, with SoundManager handling
 * the click and effects. Awake registers the component and OnDestroy withdraws it, so Get works
 * only between the two. Music requests can also update the history in DataManager, whether or not
 * anything could be played.
 */
#include "game/media/GlobalSoundComponent.h"

#include <stdexcept>

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "game/media/SoundManager.h"
#include "game/progress/DataManager.h"

namespace vantor::util {

using engine::audio::AudioManager;

namespace {
constexpr float kFadeSeconds = 1.0f;
}  // namespace

GlobalSoundComponent& GlobalSoundComponent::Get() {
  if (!_instance) throw std::logic_error(kMissingMessage);
  return *_instance;
}

void GlobalSoundComponent::Awake() {
  // The first component to awake stays the instance; a later one is ignored while it is
  // registered.
  if (!_instance) _instance = this;
}

void GlobalSoundComponent::OnDestroy() {
  // A duplicate being destroyed must not unregister the real instance.
  if (_instance == this) _instance = nullptr;
}

void GlobalSoundComponent::PlayButtonClick() { vantor::media::SoundManager::Click(); }

void GlobalSoundComponent::PlayBackgroundMusic(const std::string& soundFileName, bool loop, bool savePlayHistory,
                                               bool playImmediately) {
  if (soundFileName.empty()) return;
  AudioManager* audio = AudioManager::Instance();
  if (!audio || !audio->IsValidAudioId(soundFileName)) {
    engine::Log::Warning("GlobalSoundComponent: no sound ", SoundFilePath, soundFileName);
  } else {
    // The track's own loop setting comes from the audio configuration; loop is what it should be.
    if (const auto* item = audio->Item(soundFileName); item && item->loop != loop)
      engine::Log::Warning("GlobalSoundComponent: ", soundFileName, loop ? " does not loop" : " loops", " in the audio configuration");
    // loop is not passed on; it only served the check above. The last argument is the fade: 0
    // seconds starts at once, otherwise it lasts 1 second.
    audio->PlayMusic(soundFileName, 1.0f, 0.0f, 0.0f, playImmediately ? 0.0f : kFadeSeconds);
  }
  if (savePlayHistory) DataManager::SetBackgroundMusicHistory(soundFileName);
}

void GlobalSoundComponent::StopBackgroundMusic(bool removePlayHistory, bool stopImmediately) {
  if (AudioManager* audio = AudioManager::Instance()) audio->StopMusic(stopImmediately ? 0.0f : kFadeSeconds);
  if (removePlayHistory) DataManager::SetBackgroundMusicHistory("");
}

void GlobalSoundComponent::PlayEffectSound(const std::string& soundFileName) {
  vantor::media::SoundManager::EFM_Play(soundFileName);
}

}  // namespace vantor::util
