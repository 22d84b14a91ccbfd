// Tweens: timing on the manual clock, eases at known points, loops, sequences, kill, lost
// targets and the idle loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine::tween {
namespace {

TEST(Ease, KnownPoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},    {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f}, {Ease::InOutExpo, 0.5f, 0.5f},   {Ease::InOutSine, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-6f);
  }
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

class TweenTest : public ::testing::Test {
 protected:
  Engine engine_{std::make_unique<NullPlatform>(), std::make_unique<ManualClock>()};
  TweenManager tweens_{engine_};
  ui::Canvas canvas_{engine_};
  float value_ = 0;
  FloatTween& Value(float to, double seconds) {
    return To([this] { return value_; }, [this](float v) { value_ = v; }, to, seconds);
  }
};

TEST_F(TweenTest, RunsForItsDurationAfterItsDelayWithCallbacksInOrder) {
  std::vector<std::string> log;
  Value(100, 1).SetEase(Ease::Linear).SetDelay(0.5)
      .OnStart([&] { log.push_back("start " + std::to_string(engine_.Time().frameCount)); })
      .OnComplete([&] { log.push_back("complete " + std::to_string(engine_.Time().frameCount)); });
  engine_.RunFrames(30);  // frame 1 shows the start; the delay ends 30 frames later
  EXPECT_TRUE(log.empty());
  engine_.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"start 31"}));
  engine_.RunFrames(30);
  EXPECT_NEAR(value_, 50, 1e-3);
  engine_.RunFrames(30);
  EXPECT_FLOAT_EQ(value_, 100);
  EXPECT_EQ(log.back(), "complete 91");
  EXPECT_EQ(tweens_.Count(), 0u);
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForthAndEndlessLoopsKeepRunning) {
  Value(10, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
  engine_.RunFrame();
  engine_.RunFrames(60);
  EXPECT_NEAR(value_, 10, 1e-3);  // end of loop 1
  engine_.RunFrames(30);
  EXPECT_NEAR(value_, 5, 1e-3);  // half way back
  engine_.RunFrames(30);
  EXPECT_NEAR(value_, 0, 1e-3);  // back at the start
  engine_.RunFrames(60);
  EXPECT_FLOAT_EQ(value_, 10);  // three loops end at the end
  EXPECT_EQ(tweens_.Count(), 0u);

  // The loading icon's pulse: to half-transparent white and back, cubic ease-in, forever.
  Node& icon = canvas_.Root().CreateChild("icon");
  auto& image = icon.AddComponent<ui::Image>();
  ColorTo(image, {255, 255, 255, 127}, 1).SetEase(Ease::InCubic).SetLoops(-1, LoopType::Yoyo);
  engine_.RunFrames(1 + 90);  // half way back: the ease at 0.5 is 0.125
  EXPECT_NEAR(image.GetColor().a, 255 - 128 * 0.125, 1);

  value_ = 0;
  auto& endless = Value(10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
  engine_.RunFrames(1 + 60 * 5 + 15);
  EXPECT_NEAR(value_, 2.5, 1e-3);
  EXPECT_TRUE(endless.IsAlive());
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  int completed = 0;
  auto& a = Value(100, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  engine_.RunFrames(31);
  a.Kill(false);
  EXPECT_NEAR(value_, 50, 1e-3);
  EXPECT_EQ(completed, 0);
  engine_.RunFrames(60);
  EXPECT_NEAR(value_, 50, 1e-3) << "a killed tween stays where it was";

  auto& b = Value(0, 1).OnComplete([&] { ++completed; });
  TweenHandle h = b.GetHandle();
  engine_.RunFrames(10);
  b.Kill(true);
  EXPECT_FLOAT_EQ(value_, 0);
  EXPECT_EQ(completed, 1);
  engine_.RunFrame();
  EXPECT_FALSE(h) << "the handle answers null once the manager dropped it";
}

TEST_F(TweenTest, ATweenOfADestroyedTargetEndsQuietly) {
  Node& n = canvas_.Root().CreateChild("banner");
  auto& image = n.AddComponent<ui::Image>();
  int callbacks = 0;
  AnchorPosY(n, 300, 1).OnComplete([&] { ++callbacks; });
  Fade(image, 0, 1).OnComplete([&] { ++callbacks; });
  engine_.RunFrames(20);
  EXPECT_GT(n.Transform().AnchoredPosition().y, 0);
  n.Destroy();
  engine_.RunFrames(2);
  EXPECT_EQ(tweens_.Count(), 0u);
  EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, SequencesPlaceTweensAndCallbacksOnATimeline) {
  // The monologue pulse: the panel grows, the thumbnail a quarter second later; then both
  // return the same way. Append goes after everything so far, Join starts with the last append.
  Node& panel = canvas_.Root().CreateChild("panel");
  Node& thumb = canvas_.Root().CreateChild("thumb");
  std::vector<std::string> log;
  Sequence& s = MakeSequence();
  s.Append(Scale(panel, 1.05f, 0.5).SetEase(Ease::InOutCubic));
  s.Join(Scale(thumb, 1.05f, 0.5).SetEase(Ease::InOutCubic).SetDelay(0.25));
  s.Append(Scale(panel, 1.0f, 0.5).SetEase(Ease::InOutCubic));
  s.Join(Scale(thumb, 1.0f, 0.5).SetEase(Ease::InOutCubic).SetDelay(0.25));
  s.InsertCallback(0.5, [&] { log.push_back("mid"); });
  s.OnComplete([&] { log.push_back("done"); });
  EXPECT_EQ(s.DurationNanos(), SecondsToNanos(1.5));
  engine_.RunFrame();
  engine_.RunFrames(30);  // 0.5 s
  EXPECT_NEAR(panel.Transform().LocalScale().x, 1.05f, 1e-4);
  EXPECT_NEAR(thumb.Transform().LocalScale().x, 1.025f, 1e-3) << "half way, in-out cubic";
  EXPECT_EQ(log, (std::vector<std::string>{"mid"}));
  engine_.RunFrames(30);  // 1.0 s
  EXPECT_NEAR(panel.Transform().LocalScale().x, 1.025f, 1e-3);
  EXPECT_NEAR(thumb.Transform().LocalScale().x, 1.05f, 1e-4);
  engine_.RunFrames(30);  // 1.5 s
  EXPECT_NEAR(panel.Transform().LocalScale().x, 1.0f, 1e-4);
  EXPECT_NEAR(thumb.Transform().LocalScale().x, 1.0f, 1e-4);
  EXPECT_EQ(log, (std::vector<std::string>{"mid", "done"}));

  // Endless restarts replay the children from the values they first started with.
  Node& icon = canvas_.Root().CreateChild("icon");
  Sequence& spin = MakeSequence();
  spin.Append(Rotate(icon, -360, 1).SetEase(Ease::Linear));
  spin.SetLoops(-1);
  engine_.RunFrames(1 + 60 + 30);
  EXPECT_NEAR(icon.Transform().Rotation(), -180, 1e-2);
}

TEST_F(TweenTest, TheLoopStaysAwakeOnlyWhileATweenRuns) {
  engine_.RunFrame();
  EXPECT_FALSE(engine_.IdleBudget().has_value() && *engine_.IdleBudget() == 0);
  Value(1, 0.1);
  EXPECT_EQ(engine_.IdleBudget(), std::optional<int64_t>(0));
  engine_.RunFrames(8);
  EXPECT_NE(engine_.IdleBudget(), std::optional<int64_t>(0));
}

TEST_F(TweenTest, ATweenWithAStepRateStepsAtThatRateKeepsItsDurationAndLetsTheLoopSleep) {
  engine_.RunFrame();
  Value(1, 0.5).SetEase(Ease::Linear).SetStepRate(20);
  engine_.RunFrame();  // the tween's first frame shows its start
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    engine_.RunFrame();
    seen.push_back(value_);
  }
  // At 60 frames a second it steps every third frame, with the time it skipped.
  EXPECT_FLOAT_EQ(seen[0], 0);
  EXPECT_FLOAT_EQ(seen[1], 0);
  EXPECT_NEAR(seen[2], 0.1f, 1e-4f);
  EXPECT_FLOAT_EQ(seen[3], seen[2]);
  EXPECT_NEAR(seen[5], 0.2f, 1e-4f);
  // Between steps the loop may sleep until the next one (1/20 s after the last).
  const std::optional<int64_t> budget = engine_.IdleBudget();
  ASSERT_TRUE(budget.has_value());
  EXPECT_GT(*budget, 0);
  EXPECT_LE(*budget, kNanosPerSecond / 20);
  engine_.RunFrames(30);
  EXPECT_FLOAT_EQ(value_, 1) << "ends on time, whatever the rate";
}

}  // namespace
}  // namespace engine::tween
