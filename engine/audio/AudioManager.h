#pragma once
// The audio manager: named audio items grouped in categories with a volume each, effects played
// by id, one music track at a time with delay, start time and fade-out.
//
// There is one persistent instance for the run, made from a configuration (AudioConfig) by
// Create or LoadAsync, reached through Instance(), and destroyed with Destroy() before the
// engine goes (it updates in the engine's frames). Volumes and fades follow the engine's
// unscaled clock, so the manual clock of tests drives them exactly. When no sound device can
// be opened, every call still keeps its state (current music, volumes) and plays nothing.
//
// A sound's loudness is category volume x item volume x the volume given to the play call
// (x the fade-out, for music). Sound files are decoded on their first play and kept.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioConfig.h"
#include "engine/core/Result.h"
#include "engine/frame/Engine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::audio {

enum class MusicState { Stopped, Delayed, Playing, FadingOut };

class AudioManager {
 public:
  // Resource path of the configuration (a .json file under the content folder).
  static constexpr const char* kConfigResource = "AudioController/AudioController";

  // The instance; null before Create/LoadAsync and after Destroy.
  static AudioManager* Instance();
  // Makes the instance from config (an existing one is destroyed first).
  static AudioManager& Create(Engine& engine, AudioConfig config);
  // Starts opening the sound device in the background (AudioDevice::AcquireAsync), reads the
  // configuration at resourcePath and makes the instance on a later frame, then calls
  // onComplete there with the outcome. Until the device is open the instance keeps its state
  // silently; music started meanwhile begins to sound, once it is, where it would be by then.
  // A configuration that cannot be read or parsed is reported through the status and logged;
  // the instance is then made empty (all ids unknown), so the game runs on without sound.
  static void LoadAsync(Engine& engine, const std::string& resourcePath, std::function<void(const Status&)> onComplete);
  static void Destroy();

  // Opens the sound device synchronously (AudioDevice::Acquire).
  AudioManager(Engine& engine, AudioConfig config);
  ~AudioManager();
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;

  // Categories. A name the configuration lacks is ignored (no volume, nothing set).
  bool HasCategory(const std::string& name) const;
  float CategoryVolume(const std::string& name) const;  // 0 for an unknown category
  void SetCategoryVolume(const std::string& name, float volume);  // clamped to 0..1

  bool IsValidAudioId(const std::string& id) const;
  const AudioItem* Item(const std::string& id) const;

  // Plays an effect; true when the id is known (and sound was started, if there is sound).
  bool Play(const std::string& id, float volume = 1.0f);
  // Starts id as the music, replacing what plays (no matter its state). Unknown ids are ignored
  // (false). delay in seconds before it sounds; startTime in seconds into the track; fadeIn in
  // seconds from silence to full volume once it sounds.
  bool PlayMusic(const std::string& id, float volume = 1.0f, float delay = 0.0f, float startTime = 0.0f,
                 float fadeIn = 0.0f);
  // Fades the music out over fadeSeconds (0: at once); it stays the current music until then.
  void StopMusic(float fadeSeconds);

  MusicState GetMusicState() const { return musicState_; }
  bool IsMusicPlaying() const { return musicState_ == MusicState::Playing || musicState_ == MusicState::FadingOut; }
  // The current music's id and category; empty when there is none.
  const std::string& CurrentMusicId() const { return currentMusic_; }
  std::string CurrentMusicCategory() const;
  // Seconds into the current track, by the engine clock (0 while delayed or stopped).
  double MusicTime() const;
  // The music's loudness now (all factors), 0..1.
  float MusicGain() const;
  bool HasSound() const { return deviceOpen_; }
  // Effects sounding now (always 0 without sound).
  size_t PlayingEffects() const;

  // A spoken line (the bytes of a WAVE file) played over everything, with the music and the
  // effects lowered to kDuckGain of their volume until it ends. A new line replaces one still
  // speaking. False when the device is shut or the bytes are not a sound.
  static constexpr float kDuckGain = 0.3f;
  bool PlayVoice(const std::string& waveBytes, float volume = 1.0f);
  bool IsVoicePlaying() const;
  void StopVoice();
  // The factor the music and effects are played at now: kDuckGain while a line speaks, else 1.
  float DuckFactor() const { return ducked_ ? kDuckGain : 1.0f; }

 private:
  struct LoadedItem {
    AudioItem config;
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    bool failed = false;  // decoding failed once; logged then
  };
  struct PlayingEffect {
    int channel;
    Mix_Chunk* chunk;  // the channel is ours while it still plays this chunk
    std::string category;
    float baseGain;  // item volume x play volume
  };

  struct DeviceAlreadyHeld {};
  // For LoadAsync: the device reference is taken already and its open may still run.
  AudioManager(Engine& engine, AudioConfig config, DeviceAlreadyHeld);
  // The asynchronous open ended: sound what is current.
  void OnDeviceOpened(bool open);

  static bool IsOurs(const PlayingEffect& effect);
  void Update();
  void StartMusicNow();
  // Starts the current music in the mixer at the given second of the track.
  void SoundMusicAt(double seconds);
  void HaltMusic();
  void ApplyMusicGain();
  void ApplyEffectGains(const std::string& category);
  Mix_Chunk* Chunk(LoadedItem& item);
  Mix_Music* Music(LoadedItem& item);
  // Frees the finished line and brings the music and effects back up.
  void EndVoiceIfDone();
  void SetDucked(bool ducked);
  int64_t Now() const;
  bool FadingIn() const;

  Engine& engine_;
  Engine::HandlerId updateHandler_ = 0;
  Engine::HandlerId activity_ = 0;
  bool deviceOpen_ = false;
  std::vector<AudioCategory> categories_;
  std::unordered_map<std::string, LoadedItem> items_;
  std::vector<PlayingEffect> effects_;

  MusicState musicState_ = MusicState::Stopped;
  std::string currentMusic_;
  float musicVolume_ = 1.0f;
  float musicStartTime_ = 0.0f;
  int64_t musicStartsAt_ = 0;  // engine nanoseconds: when it sounds (delay included)
  int64_t fadeInDuration_ = 0;
  int64_t fadeStart_ = 0;
  int64_t fadeDuration_ = 0;

  Mix_Chunk* voiceChunk_ = nullptr;  // owned; the line speaking or just spoken
  int voiceChannel_ = -1;
  bool ducked_ = false;
};

}  // namespace engine::audio
