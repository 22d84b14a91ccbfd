/*
 * Plays effects, one music track and one spoken line through SDL_mixer, while keeping its own
 * record of what should be sounding. Play calls look an item up by id, decode it on first use,
 * multiply its volume factors and hand it to the mixer. Update then moves the music through its
 * states each frame by the engine clock. deviceOpen_ guards the mixer, so without a device the
 * music state still advances in silence. An instance stands for one AudioDevice reference, which
 * its destructor gives back.
 */
#include "engine/audio/AudioManager.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FileRead.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/resource/ContentFolder.h"
#include "engine/resource/Resources.h"

namespace engine::audio {
namespace {
// Besides holding the instance, the address of this slot serves LoadAsync as the key of its
// delayed call.
std::unique_ptr<AudioManager>& InstanceSlot() {
  static std::unique_ptr<AudioManager> instance;
  return instance;
}

// Maps a gain of 0 to 1 onto the mixer's 0 to 128, rounding to nearest: 0.3 gives 38.4, so 38.
int MixerVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

Result<AudioConfig> ReadConfig(const std::string& resourcePath) {
  auto file = Resources::ResolveFile(resourcePath, {".json"});
  if (!file) return Error{file.ErrorMessage()};
  auto text = ReadWholeFile(file.Value());
  if (!text) return Error{file.Value() + ": cannot read"};
  return AudioConfig::Parse(text.Value(), file.Value());
}
}  // namespace

// Mixer channels are shared with the clip player: a channel is still this effect's only while
// it plays the effect's chunk.
bool AudioManager::IsOurs(const PlayingEffect& effect) {
  // Both tests are needed: Mix_GetChunk still returns the last chunk after a channel has finished,
  // and a channel that is playing may have been taken by another sound.
  return Mix_Playing(effect.channel) && Mix_GetChunk(effect.channel) == effect.chunk;
}

AudioManager* AudioManager::Instance() { return InstanceSlot().get(); }

AudioManager& AudioManager::Create(Engine& engine, AudioConfig config) {
  // The old instance has to go before the new one is built. With a plain assignment its destructor
  // would run last and halt the music of a mixer the new instance already uses.
  InstanceSlot().reset();
  InstanceSlot() = std::make_unique<AudioManager>(engine, std::move(config));
  return *InstanceSlot();
}

void AudioManager::LoadAsync(Engine& engine, const std::string& resourcePath,
                             std::function<void(const Status&)> onComplete) {
  // The device may take long to open: it opens on a worker while the game goes on. The
  // configuration is a few kilobytes, read in the frame after the call on the main thread;
  // onComplete runs there, whether the device has opened by then or not.
  InstanceSlot().reset();  // the new instance takes the device reference made here
  // The instance is looked up when the open ends, not captured, because it may not exist yet. If
  // the device is ready first, the constructor sees it open; if the instance is first,
  // OnDeviceOpened tells it.
  auto opened = [](bool open) {
    if (AudioManager* audio = Instance()) audio->OnDeviceOpened(open);
  };
  AudioDevice::AcquireAsync(engine, std::move(opened));
  auto load = [&engine, resourcePath, onComplete = std::move(onComplete)] {
    auto config = ReadConfig(resourcePath);
    Status status;
    if (!config) {
      Log::Error("audio: ", config.ErrorMessage());
      status = Error{config.ErrorMessage()};
    }
    // An instance may have been created since the call, so the slot is emptied again before the
    // new one is built.
    InstanceSlot().reset();
    // Plain new is used because this constructor is private and make_unique could not reach it.
    InstanceSlot() = std::unique_ptr<AudioManager>(
        new AudioManager(engine, config ? std::move(config).Value() : AudioConfig{}, DeviceAlreadyHeld{}));
    if (onComplete) onComplete(status);
  };
  engine.DelayedCalls().Invoke(&InstanceSlot(), std::move(load), engine.Time().scaledNow, engine.Time().frameCount);
}

void AudioManager::Destroy() { InstanceSlot().reset(); }

AudioManager::AudioManager(Engine& engine, AudioConfig config)
    : AudioManager(engine, std::move(config), DeviceAlreadyHeld{}) {
  // The delegated constructor counted on a reference taken by the caller; take it here.
  AudioDevice::Acquire();
  // Read again here, since the delegated constructor looked before Acquire() had opened the
  // device.
  deviceOpen_ = AudioDevice::IsOpen();
}

AudioManager::AudioManager(Engine& engine, AudioConfig config, DeviceAlreadyHeld)
    : engine_(engine), categories_(std::move(config.categories)) {
  for (auto& item : config.audios) {
    // The key is copied out first because the same emplace call moves the whole item, id included.
    std::string id = item.id;
    items_.emplace(std::move(id), LoadedItem{std::move(item)});
  }
  // While the worker still opens the device this stays false, and OnDeviceOpened sets it later.
  deviceOpen_ = AudioDevice::IsOpen() && !AudioDevice::IsOpening();
  updateHandler_ = engine_.AddPhaseHandler(FramePhase::Update, [this] { Update(); });
  // Reports activity while the music has a change due by the clock: a delayed start or a running
  // fade. A track playing at steady volume does not count, and a spoken line arranges its own
  // delayed call.
  activity_ = engine_.AddActivitySource(
      [this] { return musicState_ == MusicState::Delayed || musicState_ == MusicState::FadingOut || FadingIn(); });
}

AudioManager::~AudioManager() {
  // The instance is static: if the process ends without Destroy(), the engine may be gone
  // already. With no engine left at all there is nothing to unregister from.
  if (Engine::Current()) {
    engine_.RemoveHandler(updateHandler_);
    engine_.RemoveHandler(activity_);
  }
  // Chunks, music and voice are loaded only once deviceOpen_ is set, so otherwise there is nothing
  // to free. Everything is halted before its data is freed, as the mixer reads that data while
  // playing.
  if (deviceOpen_) {
    // StopVoice cancels a delayed call through engine_, so without an engine only its mixer part
    // is done here.
    if (Engine::Current()) {
      StopVoice();
    } else if (voiceChunk_) {
      Mix_HaltChannel(voiceChannel_);
      Mix_FreeChunk(voiceChunk_);
    }
    for (const auto& effect : effects_) {
      if (IsOurs(effect)) Mix_HaltChannel(effect.channel);
    }
    Mix_HaltMusic();
    for (auto& [id, item] : items_) {
      if (item.chunk) Mix_FreeChunk(item.chunk);
      if (item.music) Mix_FreeMusic(item.music);
    }
  }
  // Comes last, because it may close the mixer that the calls above use, and runs even without
  // sound, because the reference was counted anyway.
  AudioDevice::Release();
}

void AudioManager::OnDeviceOpened(bool open) {
  // Does nothing if the constructor already found the device open, so music that is sounding is
  // not restarted.
  if (deviceOpen_ || !open) return;
  deviceOpen_ = true;
  // Joins the track where the clock says it is: started at second 10 and opened 2 s later, it
  // begins at 12. Delayed music needs nothing here, as Update starts it when due.
  if (IsMusicPlaying()) SoundMusicAt(MusicTime());
}

int64_t AudioManager::Now() const { return engine_.Time().unscaledNow; }

bool AudioManager::FadingIn() const {
  return musicState_ == MusicState::Playing && fadeInDuration_ > 0 && Now() - musicStartsAt_ <= fadeInDuration_;
}

bool AudioManager::HasCategory(const std::string& name) const {
  return std::any_of(categories_.begin(), categories_.end(), [&](const auto& c) { return c.name == name; });
}

float AudioManager::CategoryVolume(const std::string& name) const {
  for (const auto& category : categories_) {
    if (category.name == name) return category.volume;
  }
  return 0.0f;
}

void AudioManager::SetCategoryVolume(const std::string& name, float volume) {
  auto it = std::find_if(categories_.begin(), categories_.end(), [&](const auto& c) { return c.name == name; });
  if (it == categories_.end()) return;
  // NaN is handled apart because clamp would let it through. The new value is stored before the
  // two calls below, which read it back through CategoryVolume to adjust sounds already playing.
  it->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  ApplyEffectGains(name);
  if (CurrentMusicCategory() == name) ApplyMusicGain();
}

bool AudioManager::IsValidAudioId(const std::string& id) const { return items_.count(id) != 0; }

const AudioItem* AudioManager::Item(const std::string& id) const {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : &it->second.config;
}

Mix_Chunk* AudioManager::Chunk(LoadedItem& item) {
  // A failed file is not tried or logged again on each play. The flag is shared with Music(), so a
  // failure in either stops both for this item.
  if (!item.chunk && !item.failed) {
    item.chunk = Mix_LoadWAV(ContentPath(item.config.file).c_str());
    if (!item.chunk) {
      item.failed = true;
      Log::Error("audio: cannot decode ", item.config.file, " (", item.config.id, "): ", Mix_GetError());
    }
  }
  return item.chunk;
}

Mix_Music* AudioManager::Music(LoadedItem& item) {
  if (!item.music && !item.failed) {
    item.music = Mix_LoadMUS(ContentPath(item.config.file).c_str());
    if (!item.music) {
      item.failed = true;
      Log::Error("audio: cannot open ", item.config.file, " (", item.config.id, "): ", Mix_GetError());
    }
  }
  return item.music;
}

// Returns false only for an unknown id. A shut device, a file that does not decode or a mixer with
// no free channel still gives true.
bool AudioManager::Play(const std::string& id, float volume) {
  auto it = items_.find(id);
  if (it == items_.end()) return false;
  if (!deviceOpen_) return true;
  Mix_Chunk* chunk = Chunk(it->second);
  if (!chunk) return true;
  // The volume is set on a free channel before the sound starts, so no sample plays too loud.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) {
    Log::Warning("audio: no free channel for ", id);
    return true;
  }
  // The base gain leaves out category volume and ducking, so ApplyEffectGains can reapply those
  // later. With item volume 0.8 and play volume 0.5 it is 0.4; a category at 0.5 and ducking at
  // 0.3 make 0.06, mixer volume 8.
  const float baseGain = it->second.config.volume * (std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f));
  Mix_Volume(channel, MixerVolume(baseGain * CategoryVolume(it->second.config.category) * DuckFactor()));
  if (Mix_PlayChannel(channel, chunk, it->second.config.loop ? -1 : 0) < 0) {
    Log::Warning("audio: cannot play ", id, ": ", Mix_GetError());
    return true;
  }
  // Drops finished effects, so the list does not grow, and the channel's former entry. That one
  // needs the explicit channel test: if the same chunk plays there again, IsOurs would accept the
  // old entry too and the effect would count twice.
  std::erase_if(effects_, [channel](const PlayingEffect& e) { return e.channel == channel || !IsOurs(e); });
  effects_.push_back(PlayingEffect{channel, chunk, it->second.config.category, baseGain});
  return true;
}

size_t AudioManager::PlayingEffects() const {
  if (!deviceOpen_) return 0;
  return static_cast<size_t>(std::count_if(effects_.begin(), effects_.end(), IsOurs));
}

void AudioManager::ApplyEffectGains(const std::string& category) {
  if (!deviceOpen_) return;
  for (const auto& effect : effects_) {
    if (effect.category == category && IsOurs(effect)) {
      Mix_Volume(effect.channel, MixerVolume(effect.baseGain * CategoryVolume(category) * DuckFactor()));
    }
  }
}

bool AudioManager::PlayMusic(const std::string& id, float volume, float delay, float startTime, float fadeIn) {
  if (!IsValidAudioId(id)) return false;
  // Runs after the id check, so an unknown id leaves the present music alone.
  HaltMusic();
  currentMusic_ = id;
  musicVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  musicStartTime_ = startTime > 0 ? startTime : 0.0f;
  // This moment is the origin for both MusicTime and the fade-in. With delay 2, startTime 10 and
  // fadeIn 4, three seconds after the call the track time is 11 and the fade factor 0.25. The
  // comparisons with 0 also turn negative and NaN arguments into 0.
  musicStartsAt_ = Now() + SecondsToNanos(delay > 0 ? delay : 0.0);
  fadeInDuration_ = fadeIn > 0 ? SecondsToNanos(fadeIn) : 0;
  if (delay > 0) {
    musicState_ = MusicState::Delayed;
  } else {
    StartMusicNow();
  }
  return true;
}

void AudioManager::StartMusicNow() {
  // The state is set first, because ApplyMusicGain does nothing unless music counts as playing.
  musicState_ = MusicState::Playing;
  SoundMusicAt(musicStartTime_);
}

void AudioManager::SoundMusicAt(double seconds) {
  if (!deviceOpen_) return;
  // at() relies on currentMusic_ being a known id, which PlayMusic checks before setting it.
  LoadedItem& item = items_.at(currentMusic_);
  Mix_Music* music = Music(item);
  if (!music) return;
  // Set before playback starts, so a track that fades in does not open at the previous loudness.
  ApplyMusicGain();
  if (Mix_PlayMusic(music, item.config.loop ? -1 : 0) != 0) {
    Log::Error("audio: cannot play ", currentMusic_, ": ", Mix_GetError());
    return;
  }
  // Seeking acts on the music being played, so it follows Mix_PlayMusic. If it fails, the track
  // simply plays on from its beginning.
  if (seconds > 0 && Mix_SetMusicPosition(seconds) != 0) {
    Log::Warning("audio: cannot start ", currentMusic_, " at ", seconds, " s: ", Mix_GetError());
  }
}

void AudioManager::StopMusic(float fadeSeconds) {
  if (musicState_ == MusicState::Stopped) return;
  // Delayed music has nothing to fade, so it is dropped at once. The negated comparison also sends
  // a NaN fade here, and a zero fade cuts short one already running.
  if (musicState_ == MusicState::Delayed || !(fadeSeconds > 0)) {
    HaltMusic();
    return;
  }
  if (musicState_ == MusicState::FadingOut) return;  // already on its way out
  // Only the start and length are noted; Update lowers the volume frame by frame and halts at the
  // end.
  musicState_ = MusicState::FadingOut;
  fadeStart_ = Now();
  fadeDuration_ = SecondsToNanos(fadeSeconds);
}

void AudioManager::HaltMusic() {
  if (deviceOpen_ && musicState_ != MusicState::Stopped) Mix_HaltMusic();
  musicState_ = MusicState::Stopped;
  // Stopped and an empty id go together; the lookups with at() and Item() in the other states
  // depend on it.
  currentMusic_.clear();
}

std::string AudioManager::CurrentMusicCategory() const {
  const AudioItem* item = currentMusic_.empty() ? nullptr : Item(currentMusic_);
  return item ? item->category : std::string();
}

double AudioManager::MusicTime() const {
  if (!IsMusicPlaying()) return 0.0;
  // Does not wrap for loops: 70 s into a looping 60 s track started at 0, it gives 70.
  return musicStartTime_ + NanosToSeconds(Now() - musicStartsAt_);
}

float AudioManager::MusicGain() const {
  if (!IsMusicPlaying()) return 0.0f;
  const AudioItem* item = Item(currentMusic_);
  // item cannot be null here, as a playing state implies a known current id.
  float gain = CategoryVolume(item->category) * item->volume * musicVolume_ * DuckFactor();
  if (fadeInDuration_ > 0) {
    const double t = static_cast<double>(Now() - musicStartsAt_) / static_cast<double>(fadeInDuration_);
    gain *= static_cast<float>(std::clamp(t, 0.0, 1.0));
  }
  if (musicState_ == MusicState::FadingOut && fadeDuration_ > 0) {
    const double t = static_cast<double>(Now() - fadeStart_) / static_cast<double>(fadeDuration_);
    // The fade-in factor stays in the product, so stopping a track that is still fading in causes
    // no jump. One second into a 4 s fade-out this factor is 0.75.
    gain *= static_cast<float>(std::clamp(1.0 - t, 0.0, 1.0));
  }
  return gain;
}

void AudioManager::ApplyMusicGain() {
  if (deviceOpen_ && IsMusicPlaying()) Mix_VolumeMusic(MixerVolume(MusicGain()));
}

bool AudioManager::PlayVoice(const std::string& waveBytes, float volume) {
  StopVoice();
  if (!deviceOpen_) return false;
  // The bytes are not copied, but they need to live only for this call: the loader below decodes
  // them into a chunk of its own and, given 1, closes the stream.
  SDL_RWops* bytes = SDL_RWFromConstMem(waveBytes.data(), static_cast<int>(waveBytes.size()));
  voiceChunk_ = bytes ? Mix_LoadWAV_RW(bytes, 1) : nullptr;  // converted to the device's format
  if (!voiceChunk_) {
    Log::Warning("audio: cannot play a spoken line: ", Mix_GetError());
    return false;
  }
  voiceChannel_ = Mix_GroupAvailable(-1);
  if (voiceChannel_ < 0) voiceChannel_ = Mix_GroupOldest(-1);  // the line matters more than an effect
  if (voiceChannel_ < 0) {
    // No channel at all: channel -1 would set the volume of every channel.
    Log::Warning("audio: no channel for a spoken line");
    Mix_FreeChunk(voiceChunk_);
    voiceChunk_ = nullptr;
    return false;
  }
  // The channel may be the oldest one, still busy. An effect cut off here no longer passes IsOurs,
  // so its entry is ignored from then on.
  Mix_HaltChannel(voiceChannel_);
  Mix_Volume(voiceChannel_, MixerVolume(std::isnan(volume) ? 0.0f : volume));
  voiceChannel_ = Mix_PlayChannel(voiceChannel_, voiceChunk_, 0);
  if (voiceChannel_ < 0) {
    Log::Warning("audio: cannot play a spoken line: ", Mix_GetError());
    Mix_FreeChunk(voiceChunk_);
    voiceChunk_ = nullptr;
    return false;
  }
  // Done only once the line plays, so the failure paths above have no ducking to undo.
  SetDucked(true);
  // The engine may sleep while the line plays: a delayed call at its end brings the rest back up.
  const AudioFormat format = AudioDevice::Format();
  // A frame is 2 bytes for each channel. In stereo at 44100 Hz, 176400 bytes make 1 s, and the
  // added 0.05 s lets the line finish before the check. The lower bounds of 1 prevent a division
  // by zero.
  const double frameBytes = 2.0 * std::max(format.channels, 1);
  const double seconds = static_cast<double>(voiceChunk_->alen) / frameBytes / std::max(format.frequency, 1) + 0.05;
  engine_.DelayedCalls().CancelInvoke(&voiceChunk_);
  engine_.DelayedCalls().Invoke(&voiceChunk_, [this] { EndVoiceIfDone(); },
                                engine_.Time().scaledNow + SecondsToNanos(seconds), engine_.Time().frameCount);
  return true;
}

bool AudioManager::IsVoicePlaying() const {
  return voiceChunk_ && voiceChannel_ >= 0 && Mix_Playing(voiceChannel_) && Mix_GetChunk(voiceChannel_) == voiceChunk_;
}

void AudioManager::StopVoice() {
  if (!voiceChunk_) return;
  // Halts only while the channel still plays this line, since it may have passed to another sound.
  // The chunk is freed after that.
  if (IsVoicePlaying()) Mix_HaltChannel(voiceChannel_);
  Mix_FreeChunk(voiceChunk_);
  voiceChunk_ = nullptr;
  voiceChannel_ = -1;
  // The pending call captures this, so it must not outlive the instance; the destructor relies on
  // this cancel.
  engine_.DelayedCalls().CancelInvoke(&voiceChunk_);
  SetDucked(false);
}

void AudioManager::EndVoiceIfDone() {
  // Reached from both Update and the delayed call; whichever comes second finds no chunk and does
  // nothing.
  if (voiceChunk_ && !IsVoicePlaying()) StopVoice();
}

void AudioManager::SetDucked(bool ducked) {
  if (ducked_ == ducked) return;
  // Set before the gains are reapplied, as they read it through DuckFactor.
  ducked_ = ducked;
  ApplyMusicGain();
  for (const auto& category : categories_) ApplyEffectGains(category.name);
}

void AudioManager::Update() {
  EndVoiceIfDone();
  switch (musicState_) {
    case MusicState::Delayed:
      // The start may come up to a frame late, but track time and fade-in still count from
      // musicStartsAt_.
      if (Now() >= musicStartsAt_) StartMusicNow();
      break;
    case MusicState::FadingOut:
      if (Now() - fadeStart_ >= fadeDuration_) {
        HaltMusic();
      } else {
        ApplyMusicGain();
      }
      break;
    case MusicState::Playing:
      if (FadingIn()) ApplyMusicGain();
      // A track without loop that has run out is no longer the current music.
      if (deviceOpen_ && !Mix_PlayingMusic()) {
        const LoadedItem& item = items_.at(currentMusic_);
        // A track whose file failed to load never sounds, so silence does not mean it ended; it
        // stays current until stopped or replaced. The same holds for any track while the device
        // is shut.
        if (!item.config.loop && !item.failed) HaltMusic();
      }
      break;
    case MusicState::Stopped:
      break;
  }
}

}  // namespace engine::audio
