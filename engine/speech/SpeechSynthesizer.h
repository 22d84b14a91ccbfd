#pragma once
// Text to speech through the speech module (espeak-ng), loaded on the first synthesis so runs
// that never speak do not load it. Synthesis is blocking and can take tens of milliseconds for
// a sentence: the game calls SpeakAsync, which synthesizes on a worker thread and hands the
// samples to the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {
class MainThreadQueue;
}

namespace engine::speech {

// Mono samples at their rate; engine::audio::MonoWaveBytes makes a sound file of them.
struct SpeechAudio {
  std::vector<int16_t> samples;  // mono
  int sampleRate = 0;
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

// Speaks text with an espeak-ng voice ("en-us", "ko", ...) at the given rate in words a minute.
// An error names the voice or what failed (the module missing, no voices installed).
Result<SpeechAudio> Synthesize(const std::string& text, const std::string& voice, int wordsPerMinute = 175);

// The root mean square of the samples, from 0 (silence) to 1 (full scale).
double RootMeanSquare(const SpeechAudio& audio);

// Synthesizes one text at a time, in the order asked, on its own thread; each result is posted
// to the main-thread queue. Destroying it waits for the text being spoken and drops the rest.
class SpeechWorker {
 public:
  using Done = std::function<void(Result<SpeechAudio>)>;
  explicit SpeechWorker(MainThreadQueue& mainThread);
  ~SpeechWorker();
  SpeechWorker(const SpeechWorker&) = delete;
  SpeechWorker& operator=(const SpeechWorker&) = delete;

  void SpeakAsync(std::string text, std::string voice, int wordsPerMinute, Done done);
  // Drops what has not started yet (a newer message makes it stale).
  void DropPending();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine::speech
