#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"

namespace engine::audio {
namespace {
int g_users = 0;
bool g_open = false;
AudioFormat g_format;

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixChannels = 16;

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
}  // namespace

bool AudioDevice::Acquire() {
  if (g_users++ > 0) return g_open;
  g_open = OpenOnce();
  if (!g_open) {
    // Machines without sound hardware: SDL's dummy driver plays into nothing, in real time.
    // Override priority: a driver named in the environment would otherwise win over the hint.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    g_open = OpenOnce();
    if (g_open) {
      Log::Info("audio: no audio device; playing on the dummy driver");
    } else {
      Log::Warning("audio: no sound at all; audio state is kept silently");
    }
  }
  if (g_open) {
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kMixChannels);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    g_format = AudioFormat{frequency, channels};
  }
  return g_open;
}

void AudioDevice::Release() {
  if (g_users == 0 || --g_users > 0) return;
  if (g_open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  g_open = false;
  g_format = {};
}

bool AudioDevice::IsOpen() { return g_open; }
AudioFormat AudioDevice::Format() { return g_format; }

}  // namespace engine::audio
