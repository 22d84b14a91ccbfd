/*
 * Synthesizes speech either on the calling thread or through a worker that queues requests.
 * SpeakAsync puts a job in the shared State; the worker thread takes it, calls Synthesize without
 * holding the lock and posts the result to the main-thread queue, where done runs. Both paths use
 * the same backend, opened on first use.
 */
#include "engine/speech/SpeechSynthesizer.h"

#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/SharedModule.h"
#include "engine/frame/MainThreadQueue.h"
#include "engine/speech/SpeechBackend.h"

namespace engine::speech {
namespace {

// The module's synthesizer, opened once; null with the reason when it cannot be.
struct Backend {
  std::unique_ptr<SpeechBackend> backend;
  std::string error;
};

Backend& OpenBackend() {
  // A failed opening is kept as well: later calls get the same error and do not try the module
  // again.
  static Backend opened = [] {
    Backend b;
    auto entry = FindModuleEntry(kSpeechModule, kOpenEntry);
    if (!entry) {
      b.error = "cannot speak: " + entry.ErrorMessage();
      return b;
    }
    const auto open = reinterpret_cast<OpenSpeechFunction>(entry.Value());
    b.backend.reset(open(&b.error));
    return b;
  }();
  return opened;
}
}  // namespace

Result<SpeechAudio> Synthesize(const std::string& text, const std::string& voice, int wordsPerMinute) {
  // Opened once (a function-local static); the module serializes its calls.
  Backend& opened = OpenBackend();
  if (!opened.backend) return Error{opened.error};
  SpeechAudio audio;
  std::string error;
  if (!opened.backend->Synthesize(text, voice, wordsPerMinute, &audio.samples, &audio.sampleRate, &error)) {
    return Error{error};
  }
  return audio;
}

double RootMeanSquare(const SpeechAudio& audio) {
  if (audio.samples.empty()) return 0.0;
  double sum = 0;
  for (int16_t s : audio.samples) {
    // Dividing by 32768 maps -32768 to -1; samples 16384 and -16384 become 0.5 and -0.5, whose
    // root mean square is 0.5.
    const double v = s / 32768.0;
    sum += v * v;
  }
  return std::sqrt(sum / static_cast<double>(audio.samples.size()));
}

struct SpeechWorker::State {
  struct Job {
    std::string text, voice;
    int wordsPerMinute;
    Done done;
  };
  MainThreadQueue* mainThread = nullptr;
  // Guards jobs and stopping.
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  bool stopping = false;
  bool alive = true;  // read on the main thread only: results of a destroyed worker are dropped
  std::thread thread;
};

SpeechWorker::SpeechWorker(MainThreadQueue& mainThread) : state_(std::make_shared<State>()) {
  state_->mainThread = &mainThread;
  // Posted closures can outlast the worker, so they hold State weakly. The thread may use the raw
  // pointer because the destructor joins it before state_ is released.
  std::weak_ptr<State> weak = state_;
  State* s = state_.get();
  s->thread = std::thread([s, weak] {
    for (;;) {
      State::Job job;
      {
        std::unique_lock<std::mutex> lock(s->mutex);
        s->wake.wait(lock, [s] { return s->stopping || !s->jobs.empty(); });
        if (s->stopping) return;
        job = std::move(s->jobs.front());
        s->jobs.pop_front();
      }
      // The shared pointer lets the posted closure be copied without copying the samples.
      auto result = std::make_shared<Result<SpeechAudio>>(Synthesize(job.text, job.voice, job.wordsPerMinute));
      s->mainThread->Post([weak, result, done = std::move(job.done)] {
        if (auto state = weak.lock(); state && state->alive && done) done(std::move(*result));
      });
    }
  });
}

SpeechWorker::~SpeechWorker() {
  state_->alive = false;
  {
    // stopping is set under the lock so the thread cannot miss it between testing its condition
    // and going to sleep. The lock must be released before the join, or the thread could never
    // wake to exit.
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopping = true;
    state_->jobs.clear();
  }
  state_->wake.notify_all();
  state_->thread.join();
}

void SpeechWorker::SpeakAsync(std::string text, std::string voice, int wordsPerMinute, Done done) {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->jobs.push_back({std::move(text), std::move(voice), wordsPerMinute, std::move(done)});
  }
  state_->wake.notify_one();
}

// A job the thread has already taken still finishes and posts its result; the callbacks of dropped
// jobs never run.
void SpeechWorker::DropPending() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->jobs.clear();
}

}  // namespace engine::speech
