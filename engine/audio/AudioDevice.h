#pragma once
// The process's sound output: SDL's audio subsystem and SDL_mixer, opened once and shared by
// the audio manager and the clip player (reference counted). With no usable device the open
// is tried again on SDL's "dummy" driver; when even that fails, sound stays off and the users
// keep all their state silently (IsOpen() is false).
//
// Opening a device can stall for a long time (ALSA probing a missing sound card takes up to a
// tenth of a second), so the game opens it with AcquireAsync: the open runs on a worker thread
// and the outcome reaches the main thread through the engine's main-thread queue. Acquire()
// opens synchronously; called while an asynchronous open runs, it waits for that one.
// Everything else runs on the main thread. SDL's other subsystems (video, events) are started
// before the first open, by the platform.
//
// SetAllowed(false) keeps the device shut for the whole run (headless runs that were not asked
// for sound): every open then answers "no sound" at once and touches no driver.
#include <functional>

namespace engine {
class Engine;
}

namespace engine::audio {

struct AudioFormat {
  int frequency = 0;  // samples per second
  int channels = 0;   // interleaved, signed 16-bit native-endian samples
};

class AudioDevice {
 public:
  // Opens the device on the first call; answers whether sound plays.
  static bool Acquire();
  // Counts as a user at once and opens the device on a worker thread if nobody has. `opened`
  // runs exactly once, on the main thread in a later frame of `engine`, with IsOpen().
  static void AcquireAsync(Engine& engine, std::function<void(bool open)> opened);
  // Closes it when the last user released it (waiting for an open that still runs).
  static void Release();
  static bool IsOpen();
  // True while an asynchronous open runs.
  static bool IsOpening();
  // The mixer's output format (zero when closed): PCM handed to the mixer must match it.
  static AudioFormat Format();

  // Whether the device may be opened at all (true by default).
  static void SetAllowed(bool allowed);
  static bool Allowed();
};

}  // namespace engine::audio
