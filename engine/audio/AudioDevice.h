#pragma once
// The process's sound output: SDL's audio subsystem and SDL_mixer, opened once and shared by
// the audio manager and the clip player (reference counted). With no usable device the open
// is tried again on SDL's "dummy" driver; when even that fails, sound stays off and the users
// keep all their state silently (IsOpen() is false).
namespace engine::audio {

struct AudioFormat {
  int frequency = 0;  // samples per second
  int channels = 0;   // interleaved, signed 16-bit native-endian samples
};

class AudioDevice {
 public:
  // Opens the device on the first call; answers whether sound plays.
  static bool Acquire();
  // Closes it when the last user released it.
  static void Release();
  static bool IsOpen();
  // The mixer's output format (zero when closed): PCM handed to the mixer must match it.
  static AudioFormat Format();
};

}  // namespace engine::audio
