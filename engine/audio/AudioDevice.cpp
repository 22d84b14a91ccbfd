#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/frame/Engine.h"

namespace engine::audio {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixChannels = 16;

// Main-thread state, except `result`, which the worker writes before it finishes and the main
// thread reads only after joining it.
struct DeviceState {
  int users = 0;
  bool allowed = true;
  bool open = false;
  AudioFormat format;
  std::thread worker;
  bool result = false;
  uint64_t generation = 0;  // counts opens, so a stale completion does nothing
  std::vector<std::function<void(bool)>> waiting;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

bool OpenOnce() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("audio: cannot start SDL audio: ", SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize) != 0) {
    Log::Warning("audio: cannot open the audio device: ", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// The whole open, with the dummy fallback and the mixer's set-up; runs on either thread.
bool OpenDevice() {
  bool open = OpenOnce();
  if (!open) {
    // Machines without sound hardware: SDL's dummy driver plays into nothing, in real time.
    // Override priority: a driver named in the environment would otherwise win over the hint.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    open = OpenOnce();
    if (open) {
      Log::Info("audio: no audio device; playing on the dummy driver");
    } else {
      Log::Warning("audio: no sound at all; audio state is kept silently");
    }
  }
  if (open) {
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kMixChannels);
  }
  return open;
}

void Publish(bool open) {
  DeviceState& s = State();
  s.open = open;
  s.format = {};
  if (open) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    s.format = AudioFormat{frequency, channels};
  }
}

// Takes over the outcome of the device's open (joining the worker, if one ran) and tells
// everyone who waited for it.
void Settle() {
  DeviceState& s = State();
  if (s.worker.joinable()) {
    s.worker.join();
    Publish(s.result);
  }
  std::vector<std::function<void(bool)>> waiting;
  waiting.swap(s.waiting);
  for (auto& fn : waiting) fn(s.open);
}

bool OpenNow() {
  DeviceState& s = State();
  if (!s.allowed) return false;
  Publish(OpenDevice());
  return s.open;
}

}  // namespace

bool AudioDevice::Acquire() {
  DeviceState& s = State();
  if (s.users++ > 0) {
    if (s.worker.joinable()) Settle();  // an open is under way: this caller needs its outcome now
    return s.open;
  }
  return OpenNow();
}

void AudioDevice::AcquireAsync(Engine& engine, std::function<void(bool open)> opened) {
  DeviceState& s = State();
  const bool first = s.users++ == 0;
  const uint64_t generation = first ? ++s.generation : s.generation;
  if (opened) s.waiting.push_back(std::move(opened));
  auto settle = [generation] {
    if (State().generation == generation) Settle();
  };
  if (!first || !s.allowed) {
    // Already open, shut, or opening: the outcome is known or on its way; answer in a later frame.
    if (!s.worker.joinable()) engine.MainThread().Post(std::move(settle));
    return;
  }
  MainThreadQueue* queue = &engine.MainThread();
  s.worker = std::thread([queue, settle = std::move(settle)]() mutable {
    State().result = OpenDevice();
    SDL_TLSCleanup();  // SDL's per-thread error text; SDL frees it only on threads it made
    queue->Post(std::move(settle));
  });
}

void AudioDevice::Release() {
  DeviceState& s = State();
  if (s.users == 0 || --s.users > 0) return;
  if (s.worker.joinable()) Settle();
  ++s.generation;  // a completion still in the queue belongs to the device closed here
  if (s.open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.open = false;
  s.format = {};
}

bool AudioDevice::IsOpen() { return State().open; }
bool AudioDevice::IsOpening() { return State().worker.joinable(); }
AudioFormat AudioDevice::Format() { return State().format; }
void AudioDevice::SetAllowed(bool allowed) { State().allowed = allowed; }
bool AudioDevice::Allowed() { return State().allowed; }

}  // namespace engine::audio
