/*
 * Runs one asynchronous load of the audio manager at a time and reports its end through a stored
 * callback, whether it succeeded or failed.
 */
#include "game/media/AudioControllerLauncher.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/frame/Engine.h"

namespace vantor::media {

using engine::audio::AudioManager;

void AudioControllerLauncher::Init(std::function<void()> onComplete) {
  // loaded_ is also set after a failed load, so the instance is checked too; without one, Init
  // starts another load.
  if (loaded_ && AudioManager::Instance()) {
    if (onComplete) onComplete();
    return;
  }
  // A load already running keeps going; the newest completion is the one that runs.
  _onCallBackLoadComplete = std::move(onComplete);
  if (!loading_) DoInitAsyncLoad();
}

void AudioControllerLauncher::DoInitAsyncLoad() {
  loading_ = true;
  // Captures this, so the launcher must outlive the load.
  auto done = [this](const engine::Status& status) {
    if (!status) engine::Log::Warning("audio: ", status.ErrorMessage(), "; the game runs without sound");
    DoOnLoadComplete();
  };
  AudioManager::LoadAsync(engine::Engine::Get(), AUDIO_CONTROLLER_RES_PATH, std::move(done));
}

void AudioControllerLauncher::DoOnLoadComplete() {
  loading_ = false;
  loaded_ = true;
  // Moved out first, so a callback that calls Init again can store a new completion without it
  // being cleared afterwards.
  auto callback = std::move(_onCallBackLoadComplete);
  _onCallBackLoadComplete = nullptr;
  if (callback) callback();
}

}  // namespace vantor::media
