// Routine semantics on the manual clock: when waits end, how stopping and errors behave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "support/TestEngine.h"

namespace {

using engine::Routine;
using testing_support::TestEngine;

int owner;  // any address serves as an owner

// Writes the frame in which the wait ended through the pointer, so the variable must outlive the
// routine. A value still at 0 means the wait has not ended.
Routine WaitSeconds(double seconds, uint64_t* endedOnFrame) {
  co_await engine::Seconds{seconds};
  *endedOnFrame = engine::Engine::Get().Time().frameCount;
}

// One wait: how long it lasts, the frame it starts in and the frame it must end in.
struct SecondsCase {
  double seconds;
  uint64_t startFrame;
  uint64_t expectedEndFrame;
};

TEST(RoutineTest, SecondsEndOnTheFrameWhoseTimeReachesTheDeadline) {
  // At 60 frames per second frame n starts at (n - 1) / 60 s. A wait started in frame s ends in
  // the first frame at or after start + t, and never before the next frame.
  const SecondsCase cases[] = {
      {0.5, 1, 31}, {0.0, 1, 2}, {0.0, 10, 11}, {1.0 / 60, 1, 2}, {0.001, 1, 2}, {1.0, 5, 65}, {2.5, 1, 151},
  };
  // Each case gets a fresh engine, so frame counts start over. For {1.0, 5, 65}, frame 5 starts at
  // 4/60 s, the deadline is 64/60 s, and frame 65 is the one that starts there.
  for (const SecondsCase& c : cases) {
    TestEngine t;
    // A routine started after RunFrames(n) counts as started in frame n, because the engine's time
    // stays at that frame until the next one begins.
    t.engine.RunFrames(c.startFrame);
    uint64_t ended = 0;
    engine::StartRoutine(&owner, WaitSeconds(c.seconds, &ended));
    // Five frames more than needed are run, so a wait that ends slightly late reports its actual
    // frame instead of 0.
    t.engine.RunFrames(c.expectedEndFrame - c.startFrame + 5);
    EXPECT_EQ(ended, c.expectedEndFrame) << "Seconds{" << c.seconds << "} started in frame " << c.startFrame;
  }
}

// Both waits ask for 0.5 s in frame 1. Realtime needs 30 frames and ends in frame 31; at half
// speed the scaled wait needs 60 and ends in frame 61.
TEST(RoutineTest, TimeScaleStretchesScaledWaitsButNotRealtimeOnes) {
  TestEngine t;
  t.engine.RunFrames(1);
  t.engine.SetTimeScale(0.5);
  uint64_t scaled = 0, realtime = 0;
  engine::StartRoutine(&owner, WaitSeconds(0.5, &scaled));
  // The pointer is a parameter and not a capture: parameters are copied into the coroutine's
  // frame, while captures stay in the lambda object and are gone once that is.
  auto real = [](uint64_t* out) -> Routine {
    co_await engine::SecondsRealtime{0.5};
    *out = engine::Engine::Get().Time().frameCount;
  };
  engine::StartRoutine(&owner, real(&realtime));
  t.engine.RunFrames(100);
  EXPECT_EQ(realtime, 31u);
  EXPECT_EQ(scaled, 61u);
}

// Records the frame in which each kind of wait resumes. EndOfFrame resumes later in the same frame
// 2, not in the next one.
TEST(RoutineTest, FrameWaitsAndPredicates) {
  TestEngine t;
  std::vector<std::string> trace;
  bool flag = false;
  auto body = [](std::vector<std::string>* out, bool* condition) -> Routine {
    out->push_back("start " + std::to_string(engine::Engine::Get().Time().frameCount));
    co_await engine::NextFrame{};
    out->push_back("next " + std::to_string(engine::Engine::Get().Time().frameCount));
    co_await engine::EndOfFrame{};
    out->push_back("end-of-frame " + std::to_string(engine::Engine::Get().Time().frameCount));
    auto isSet = [condition] { return *condition; };
    co_await engine::Until{std::move(isSet)};
    out->push_back("until " + std::to_string(engine::Engine::Get().Time().frameCount));
  };
  t.engine.RunFrames(1);
  engine::StartRoutine(&owner, body(&trace, &flag));
  // Frames 2 to 5 run with the flag unset. It is set between frames, so the predicate first holds
  // in frame 6.
  t.engine.RunFrames(4);
  flag = true;
  t.engine.RunFrames(2);
  const std::vector<std::string> expected = {"start 1", "next 2", "end-of-frame 2", "until 6"};
  EXPECT_EQ(trace, expected);
}

// The child waits 0.1 s, which is 6 frames from frame 1, so it ends in frame 7. The parent must go
// on in that same frame.
TEST(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
  TestEngine t;
  uint64_t childEnded = 0, parentResumed = 0;
  auto child = [](uint64_t* ended) -> Routine {
    co_await engine::Seconds{0.1};
    *ended = engine::Engine::Get().Time().frameCount;
  };
  auto parent = [](engine::RoutineHandle other, uint64_t* resumed) -> Routine {
    co_await other;
    *resumed = engine::Engine::Get().Time().frameCount;
  };
  t.engine.RunFrames(1);
  engine::RoutineHandle c = engine::StartRoutine(&owner, child(&childEnded));
  engine::StartRoutine(&owner, parent(c, &parentResumed));
  t.engine.RunFrames(20);
  EXPECT_EQ(childEnded, 7u);
  EXPECT_EQ(parentResumed, childEnded) << "a routine that ends wakes its waiters in the same phase";
  EXPECT_FALSE(c.IsRunning());
}

// Counts live coroutine frames. It is a local of the coroutine body, so its destructor runs when
// the body ends or when a suspended frame is destroyed.
struct Guard {
  int* live;
  explicit Guard(int* l) : live(l) { ++*live; }
  ~Guard() { --*live; }
};

TEST(RoutineTest, StoppingDestroysSuspendedFramesAndTheyNeverResume) {
  TestEngine t;
  int live = 0;
  bool resumed = false;
  auto holder = [](int* count, bool* wasResumed) -> Routine {
    Guard guard(count);
    co_await engine::Seconds{10};
    *wasResumed = true;
  };
  auto waiter = [](engine::RoutineHandle other, int* count, bool* wasResumed) -> Routine {
    Guard guard(count);
    co_await other;
    *wasResumed = true;
  };
  // Serves only as a second owner address, so the two routines can be stopped separately; its
  // value is never read.
  int other;
  engine::RoutineHandle a = engine::StartRoutine(&owner, holder(&live, &resumed));
  engine::RoutineHandle b = engine::StartRoutine(&other, waiter(a, &live, &resumed));
  t.engine.RunFrames(3);
  EXPECT_EQ(live, 2);

  // Cancelling the waiter while it awaits another routine releases it and leaves the other alone.
  engine::StopAllRoutines(&other);
  EXPECT_EQ(live, 1);
  EXPECT_FALSE(b.IsRunning());
  EXPECT_TRUE(a.IsRunning());

  engine::StopAllRoutines(&owner);
  EXPECT_EQ(live, 0);
  // 700 frames go past the 600 that the 10 s wait would have needed, so a wait left behind would
  // have shown itself.
  t.engine.RunFrames(700);
  EXPECT_FALSE(resumed);
}

// A stopped routine counts as ended for those awaiting it. Without that, the waiter would stay
// suspended for good.
TEST(RoutineTest, StoppingTheAwaitedRoutineLetsTheWaiterGoOn) {
  TestEngine t;
  bool waiterResumed = false;
  auto sleeper = []() -> Routine { co_await engine::Seconds{100}; };
  auto waiter = [](engine::RoutineHandle other, bool* resumed) -> Routine {
    co_await other;
    *resumed = true;
  };
  engine::RoutineHandle a = engine::StartRoutine(&owner, sleeper());
  engine::StartRoutine(&owner, waiter(a, &waiterResumed));
  t.engine.RunFrames(2);
  engine::StopRoutine(a);
  t.engine.RunFrames(2);
  EXPECT_TRUE(waiterResumed);
  engine::StopAllRoutines(&owner);
}

// An owner with one endless routine and one delayed call. Both touch the counter behind live_, so
// the counter must outlive the component.
class Component : public engine::RoutineOwner {
 public:
  explicit Component(int* live) : live_(live) {}
  void Begin() {
    // The counter is passed as a parameter because this lambda is gone when Begin returns, while
    // the coroutine goes on.
    auto body = [](int* live) -> Routine {
      Guard guard(live);
      while (true) co_await engine::NextFrame{};
    };
    StartRoutine(body(live_));
    Invoke([this] { ++*live_; }, 5);
  }

 private:
  int* live_;
};

TEST(RoutineTest, AnOwnersDestructionStopsItsRoutinesAndDelayedCalls) {
  TestEngine t;
  int live = 0;
  {
    Component c(&live);
    c.Begin();
    t.engine.RunFrames(2);
    EXPECT_EQ(live, 1);
  }
  EXPECT_EQ(live, 0);
  // 400 frames are more than 6 s at 60 per second, past the delay of 5 given to Invoke. Had the
  // call survived, it would have raised live to 1.
  t.engine.RunFrames(400);
  EXPECT_EQ(live, 0) << "the delayed call of a destroyed owner never runs";
  EXPECT_EQ(t.engine.Routines().Count(), 0u);
}

// The exception must not leave RunFrames: the ticking routine goes on, and the waiter is woken as
// if the failed routine had ended normally.
TEST(RoutineTest, AnExceptionEndsThatRoutineAloneAndIsLogged) {
  TestEngine t;
  engine::LogCapture log;
  int ticks = 0;
  bool waiterResumed = false;
  auto failing = []() -> Routine {
    co_await engine::NextFrame{};
    throw std::runtime_error("The value is incomplete");
  };
  auto ticking = [](int* count) -> Routine {
    while (true) {
      ++*count;
      co_await engine::NextFrame{};
    }
  };
  auto waiter = [](engine::RoutineHandle other, bool* resumed) -> Routine {
    co_await other;
    *resumed = true;
  };
  engine::RoutineHandle f = engine::StartRoutine(&owner, failing());
  engine::StartRoutine(&owner, ticking(&ticks));
  engine::StartRoutine(&owner, waiter(f, &waiterResumed));
  t.engine.RunFrames(5);
  EXPECT_FALSE(f.IsRunning());
  EXPECT_TRUE(waiterResumed);
  // One tick comes from the start itself, since a routine runs at once up to its first wait, and
  // five come from the frames.
  EXPECT_EQ(ticks, 6);
  EXPECT_TRUE(log.Contains("The value is incomplete")) << log.Text();
  engine::StopAllRoutines(&owner);
}

TEST(RoutineTest, ChildRoutinesRunUnderTheSameOwner) {
  TestEngine t;
  std::vector<int> order;
  auto child = [](std::vector<int>* out) -> Routine {
    out->push_back(1);
    co_await engine::Seconds{0.05};
    out->push_back(2);
  };
  // Here child is a capture, so the coroutine reads it from the parent lambda object, which must
  // live as long as the routine runs.
  auto parent = [child](std::vector<int>* out) -> Routine {
    out->push_back(0);
    co_await child(out);
    out->push_back(3);
  };
  engine::StartRoutine(&owner, parent(&order));
  t.engine.RunFrames(10);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));

  // Stopping the owner mid-child ends both.
  order.clear();
  engine::StartRoutine(&owner, parent(&order));
  // Starting the parent has already run it into the child, so both are counted under the owner
  // before another frame runs.
  EXPECT_EQ(engine::Engine::Get().Routines().CountOwnedBy(&owner), 2u);
  engine::StopAllRoutines(&owner);
  t.engine.RunFrames(10);
  EXPECT_EQ(order, (std::vector<int>{0, 1}));
}

}  // namespace
