// The frame loop's own cost: a frame with many suspended routines of which few are due, and an
// idle frame (nothing due, nothing drawn).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/routine/Routine.h"

namespace {

int owner;

std::unique_ptr<engine::Engine> MakeEngine() {
  return std::make_unique<engine::Engine>(std::make_unique<engine::NullPlatform>(),
                                          std::make_unique<engine::ManualClock>());
}

// Wakes every `periodFrames` frames for ever.
engine::Routine Periodic(int periodFrames, int64_t* resumes) {
  const double step = periodFrames / 60.0;
  while (true) {
    co_await engine::Seconds{step};
    ++*resumes;
  }
}

void BM_FrameWith10000SuspendedRoutines100Due(benchmark::State& state) {
  auto e = MakeEngine();
  e->RunFrames(1);
  int64_t resumes = 0;
  // Every routine wakes once in 100 frames; starting 100 of them per frame staggers the
  // 10,000 so that 100 are due in every frame.
  for (int i = 0; i < 10000; ++i) {
    engine::StartRoutine(&owner, Periodic(100, &resumes));
    if (i % 100 == 99) e->RunFrames(1);
  }
  e->RunFrames(200);  // settle into the steady state
  const int64_t before = resumes;
  for (auto _ : state) e->RunFrame();
  state.counters["due_per_frame"] =
      benchmark::Counter(static_cast<double>(resumes - before) / static_cast<double>(state.iterations()));
  state.counters["suspended"] = static_cast<double>(e->Routines().Count());
  engine::StopAllRoutines(&owner);
}
BENCHMARK(BM_FrameWith10000SuspendedRoutines100Due)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
  auto e = MakeEngine();
  int draws = 0;
  e->AddPhaseHandler(engine::FramePhase::Draw, [&draws] { ++draws; });
  e->RunFrames(2);
  for (auto _ : state) e->RunFrame();
  state.counters["draws"] = draws;
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kNanosecond);

}  // namespace
