#pragma once
// Loads the audio manager: its configuration ("AudioController/AudioController" in the content
// folder: categories, audio ids and files) is read asynchronously, the manager's one instance is
// made from it and lives for the whole run, and the completion runs once. Start-up waits for it
// through SoundManager::Init. A configuration that cannot be read still completes: the game then
// runs without sound.
#include <functional>

namespace vantor::media {

class AudioControllerLauncher {
 public:
  static constexpr const char* AUDIO_CONTROLLER_RES_PATH = "AudioController/AudioController";

  // Starts the load; onComplete runs once it is over (at once on a second call after it ended).
  void Init(std::function<void()> onComplete);
  bool Loading() const { return loading_; }
  bool Loaded() const { return loaded_; }

 private:
  void DoInitAsyncLoad();
  void DoOnLoadComplete();

  std::function<void()> _onCallBackLoadComplete;
  bool loading_ = false;
  bool loaded_ = false;
};

}  // namespace vantor::media
