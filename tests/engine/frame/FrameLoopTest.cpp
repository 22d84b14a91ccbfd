// The frame loop: phase order, delayed calls, work from other threads, events and idle frames.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/frame/Time.h"
#include "engine/routine/Routine.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

int owner;

TEST(FrameLoopTest, PhasesRunInTheirOrderEveryFrame) {
  TestEngine t;
  std::vector<std::string> trace;
  auto record = [&trace](const char* name) { return [&trace, name] { trace.push_back(name); }; };
  // Registered out of order on purpose: the phase decides, not the registration.
  t.engine.AddPhaseHandler(engine::FramePhase::Draw, record("draw"));
  t.engine.AddPhaseHandler(engine::FramePhase::LateUpdate, record("late"));
  t.engine.AddPhaseHandler(engine::FramePhase::Layout, record("layout"));
  t.engine.AddPhaseHandler(engine::FramePhase::Tweens, record("tweens"));
  t.engine.AddPhaseHandler(engine::FramePhase::Update, record("update"));
  t.engine.AddEventListener([&trace](const engine::PlatformEvent&) { trace.push_back("event"); });
  engine::Invoke(&owner, record("delayed"), 0);
  auto body = [](std::vector<std::string>* out) -> engine::Routine {
    co_await engine::NextFrame{};
    out->push_back("routine");
    co_await engine::EndOfFrame{};
    out->push_back("end-of-frame");
  };
  engine::StartRoutine(&owner, body(&trace));
  t.platform->Inject({engine::PlatformEventType::FocusLost});
  t.engine.RunFrames(1);
  const std::vector<std::string> expected = {"event", "delayed", "routine", "update", "tweens",
                                             "layout", "late", "end-of-frame", "draw"};
  EXPECT_EQ(trace, expected);
}

TEST(FrameLoopTest, DrawOrderPutsOverlaysAboveTheCanvas) {
  TestEngine t;
  std::string order;
  t.engine.AddPhaseHandler(engine::FramePhase::Draw, [&order] { order += "fade "; }, engine::Engine::kDrawOrderOverlay);
  t.engine.AddPhaseHandler(engine::FramePhase::Draw, [&order] { order += "canvas "; }, engine::Engine::kDrawOrderCanvas);
  t.engine.RunFrames(1);
  EXPECT_EQ(order, "canvas fade ");
}

TEST(FrameLoopTest, TimeFollowsTheManualClock) {
  TestEngine t;
  t.engine.RunFrames(1);
  EXPECT_EQ(engine::Time::frameCount(), 1u);
  EXPECT_FLOAT_EQ(engine::Time::time(), 0.0f);
  t.engine.RunFrames(60);
  EXPECT_EQ(engine::Time::frameCount(), 61u);
  EXPECT_FLOAT_EQ(engine::Time::time(), 1.0f);
  EXPECT_NEAR(engine::Time::deltaTime(), 1.0 / 60, 1e-6);
  engine::Time::SetTimeScale(0);
  t.engine.RunFrames(30);
  EXPECT_FLOAT_EQ(engine::Time::time(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(engine::Time::unscaledTime(), 1.5f);
}

TEST(FrameLoopTest, DelayedCallsRunInDueOrderThenCallOrder) {
  TestEngine t;
  std::vector<std::pair<int, uint64_t>> ran;  // (call, frame)
  auto call = [&ran](int n) { return [&ran, n] { ran.emplace_back(n, engine::Time::frameCount()); }; };
  t.engine.RunFrames(1);
  engine::Invoke(&owner, call(1), 0.5);
  engine::Invoke(&owner, call(2), 0.1);
  engine::Invoke(&owner, call(3), 0);
  engine::Invoke(&owner, call(4), 0.1);
  engine::Invoke(&owner, call(5), 0.2);
  int other;
  engine::Invoke(&other, call(6), 0.3);
  t.engine.RunFrames(3);
  engine::CancelInvoke(&owner);  // 1 and 5 never run
  EXPECT_FALSE(engine::IsInvoking(&owner));
  EXPECT_TRUE(engine::IsInvoking(&other));
  t.engine.RunFrames(60);
  // 3 ran in frame 2; the cancel in frame 4 came before 2, 4 (0.1 s), 5 and 1 were due;
  // 6 belongs to another owner and runs at 0.3 s, frame 19.
  const std::vector<std::pair<int, uint64_t>> expected = {{3, 2}, {6, 19}};
  EXPECT_EQ(ran, expected);

  ran.clear();
  engine::Invoke(&owner, call(1), 0.05);
  engine::Invoke(&owner, call(2), 0.05);
  engine::Invoke(&owner, call(3), 0.02);
  t.engine.RunFrames(10);
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran[0].first, 3);
  EXPECT_EQ(ran[1].first, 1);
  EXPECT_EQ(ran[2].first, 2);
  EXPECT_EQ(ran[1].second, ran[2].second);
}

TEST(FrameLoopTest, WorkFromOtherThreadsRunsOnceOnTheMainThread) {
  TestEngine t;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<int> posted{0};
  std::vector<int> counts(400, 0);
  bool allOnMain = true;
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w) {
    workers.emplace_back([&, w] {
      for (int i = 0; i < 100; ++i) {
        const int n = w * 100 + i;
        engine::Engine* e = &t.engine;
        e->MainThread().Post([&, n] {
          ++counts[n];
          allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        });
        ++posted;
      }
    });
  }
  while (posted < 400) t.engine.RunFrames(1);
  for (auto& w : workers) w.join();
  t.engine.RunFrames(2);
  EXPECT_TRUE(allOnMain);
  for (int n = 0; n < 400; ++n) ASSERT_EQ(counts[n], 1) << "callback " << n;
}

TEST(FrameLoopTest, PlatformEventsReachListenersAndQuitEndsTheLoop) {
  TestEngine t;
  std::vector<engine::PlatformEventType> seen;
  t.engine.AddEventListener([&seen](const engine::PlatformEvent& e) { seen.push_back(e.type); });
  t.platform->Inject({engine::PlatformEventType::FocusLost});
  t.platform->Inject({engine::PlatformEventType::FocusGained});
  t.platform->Inject({engine::PlatformEventType::Back});
  t.engine.RunFrames(1);
  t.platform->Inject({engine::PlatformEventType::Quit});
  t.engine.Run(1000);
  EXPECT_TRUE(t.engine.QuitRequested());
  EXPECT_LT(t.engine.Stats().frames, 10u);
  const std::vector<engine::PlatformEventType> expected = {
      engine::PlatformEventType::FocusLost, engine::PlatformEventType::FocusGained,
      engine::PlatformEventType::Back, engine::PlatformEventType::Quit};
  EXPECT_EQ(seen, expected);
}

TEST(FrameLoopTest, AnIdleGameDrawsNothingAfterTheFirstFrame) {
  TestEngine t;
  int draws = 0;
  t.engine.AddPhaseHandler(engine::FramePhase::Draw, [&draws] { ++draws; });
  t.engine.RunFrames(600);  // ten idle seconds
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(t.engine.IdleBudget(), std::nullopt) << "nothing pending: the loop may sleep until an event";

  // A pending delayed call bounds the sleep by its due time; asking for a redraw draws once more.
  engine::Invoke(&owner, [&t] { t.engine.RequestRedraw(); }, 2.0);
  ASSERT_TRUE(t.engine.IdleBudget().has_value());
  EXPECT_GT(*t.engine.IdleBudget(), 0);
  t.engine.RunFrames(600);
  EXPECT_EQ(draws, 2);
}

// Passing over idle frames on the manual clock changes nothing that runs: delayed calls and timed
// routines fire on the same frames, at the same times, as when every frame is stepped.
TEST(FrameLoopTest, SkippingIdleFramesKeepsEveryFrameAndTimeOfWhatRuns) {
  struct Fired {
    uint64_t frame;
    int64_t now;
    bool operator==(const Fired&) const = default;
  };
  auto play = [](bool skip, uint64_t* stepped) {
    TestEngine t;
    std::vector<Fired> fired;
    auto note = [&fired] { fired.push_back({engine::Time::Current().frameCount, engine::Time::Current().scaledNow}); };
    t.engine.RunFrames(1);
    engine::Invoke(&owner, note, 0.5);
    engine::Invoke(&owner, note, 1.0);  // falls within a nanosecond of frame 61's time
    auto waits = [](std::function<void()> at) -> engine::Routine {
      co_await engine::Seconds{0.25};
      at();
      co_await engine::Seconds{2.0 / 3};
      at();
    };
    engine::StartRoutine(&owner, waits(note));
    *stepped = 0;
    while (fired.size() < 4 && t.Frame() < 200) {
      if (skip) t.engine.SkipIdleFrames();
      t.engine.RunFrame();
      ++*stepped;
    }
    return fired;
  };
  uint64_t everyFrame = 0, skipping = 0;
  const std::vector<Fired> stepped = play(false, &everyFrame);
  const std::vector<Fired> skipped = play(true, &skipping);
  ASSERT_EQ(stepped.size(), 4u);
  EXPECT_EQ(skipped, stepped);
  EXPECT_EQ(everyFrame, 60u);
  EXPECT_LT(skipping, 10u);  // the frames between the deadlines were passed over
}

TEST(FrameLoopTest, NothingIsSkippedWhileSomethingHasWorkInTheNextFrame) {
  TestEngine t;
  t.engine.RunFrames(1);
  engine::Invoke(&owner, [] {}, 5.0);
  auto everyFrame = []() -> engine::Routine {
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
  };
  engine::StartRoutine(&owner, everyFrame());
  EXPECT_EQ(t.engine.SkipIdleFrames(), 0u);  // a frame wait
  t.engine.RunFrames(4);
  bool animating = true;
  const auto source = t.engine.AddActivitySource([&animating] { return animating; });
  EXPECT_EQ(t.engine.SkipIdleFrames(), 0u);  // an activity source
  animating = false;
  const uint64_t before = t.Frame();
  EXPECT_GT(t.engine.SkipIdleFrames(), 0u);  // only the delayed call is left
  EXPECT_GT(t.Frame(), before);
  t.engine.RemoveHandler(source);
  engine::CancelInvoke(&owner);
  EXPECT_EQ(t.engine.SkipIdleFrames(), 0u);  // nothing pending at all: nothing to skip to
  // A deadline days away is reached an hour of frames at a time, never a frame at a time.
  engine::Invoke(&owner, [] {}, 10 * 86400.0);
  EXPECT_EQ(t.engine.SkipIdleFrames(), 3600u * 60);
  engine::CancelInvoke(&owner);
}

// Phase handlers are ordered once when they change; one added or removed while its phase runs
// takes effect in the next frame.
TEST(FrameLoopTest, HandlersChangedDuringTheirPhaseTakeEffectInTheNextFrame) {
  TestEngine t;
  std::string trace;
  engine::Engine::HandlerId second = 0;
  t.engine.AddPhaseHandler(engine::FramePhase::Update, [&] {
    trace += "a";
    if (second != 0) {
      t.engine.RemoveHandler(second);
      second = 0;
    } else {
      second = t.engine.AddPhaseHandler(engine::FramePhase::Update, [&trace] { trace += "b"; }, -1);
    }
  });
  t.engine.AddPhaseHandler(engine::FramePhase::Update, [&trace] { trace += "c"; }, 1);
  t.engine.RunFrames(3);
  // Frame 1 adds b (runs from frame 2, first by its order); frame 2 removes it, but it had run.
  EXPECT_EQ(trace, "ac" "bac" "ac");
}

}  // namespace
