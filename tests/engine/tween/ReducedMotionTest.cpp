// The engine's motion policy under reduced motion: movement jumps to its end after its delay
// (completion included), endless pulses settle and stop, one-off colour fades and essential
// motion still play, and full-screen fades become short but keep their colour and completion.
#include <gtest/gtest.h>

#include <memory>

#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/screen/ScreenFade.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine::tween {
namespace {

class ReducedMotionTest : public ::testing::Test {
 protected:
  ReducedMotionTest() {
    engine_.Motion().SetReduced(true);
    node_ = &canvas_.Root().CreateChild("Panel");
    image_ = &node_->AddComponent<ui::Image>();
    image_->SetColor({100, 100, 100, 255});
  }
  Engine engine_{std::make_unique<NullPlatform>(), std::make_unique<ManualClock>()};
  TweenManager tweens_{engine_};
  ui::Canvas canvas_{engine_};
  Node* node_ = nullptr;
  ui::Image* image_ = nullptr;
};

TEST_F(ReducedMotionTest, MovementEndsAtOnceWithItsCompletionButKeepsItsDelay) {
  int completed = 0;
  AnchorPosX(*node_, 500, 0.4).OnComplete([&] { ++completed; });
  engine_.RunFrame();
  EXPECT_FLOAT_EQ(node_->Transform().AnchoredPosition().x, 500);
  EXPECT_EQ(completed, 1);

  // A slide that waits first (a banner leaving after it was read) still waits.
  AnchorPosY(*node_, 300, 0.4).SetDelay(0.5).OnComplete([&] { ++completed; });
  engine_.RunFrames(20);
  EXPECT_FLOAT_EQ(node_->Transform().AnchoredPosition().y, 0);
  engine_.RunFrames(12);
  EXPECT_FLOAT_EQ(node_->Transform().AnchoredPosition().y, 300);
  EXPECT_EQ(completed, 2);

  // A sequence of moves (a bounce) ends where its last move ends.
  Sequence& bounce = MakeSequence();
  bounce.Append(Scale(*node_, 1.2f, 0.1)).Append(Scale(*node_, 1.0f, 0.2));
  const TweenHandle handle = bounce.GetHandle();
  engine_.RunFrame();
  EXPECT_EQ(handle.Get(), nullptr) << "the bounce is over";
  EXPECT_FLOAT_EQ(node_->Transform().LocalScale().x, 1.0f);
}

TEST_F(ReducedMotionTest, AnEndlessPulseSettlesAndStopsWhileAOneOffFadePlays) {
  // The choice button's pulse: from a highlight back to its colour, forever.
  image_->SetColor({200, 200, 200, 255});
  TweenHandle pulse = ColorTo(*image_, {100, 100, 100, 255}, 1.0).SetLoops(-1, LoopType::Yoyo).GetHandle();
  engine_.RunFrame();
  EXPECT_EQ(pulse.Get(), nullptr);
  EXPECT_EQ(image_->GetColor().r, 100);
  engine_.RunFrames(30);
  EXPECT_EQ(image_->GetColor().r, 100);
  EXPECT_FALSE(tweens_.AnyPlaying());

  // A picture fading in once is no motion: it takes its time.
  Fade(*image_, 0.0f, 1.0).SetEase(Ease::Linear);
  engine_.RunFrames(31);
  EXPECT_NEAR(image_->Alpha(), 0.5f, 0.05f);
}

TEST_F(ReducedMotionTest, SwitchingItOnSettlesARunningPulseAndEssentialMotionPlays) {
  engine_.Motion().SetReduced(false);
  TweenHandle spin = Rotate(*node_, -360, 1.0).SetLoops(-1).GetHandle();
  FloatTween& credits = To([] { return 0.0f; }, [](float) {}, 1.0f, 2.0);
  credits.SetMotion(MotionKind::Essential);
  engine_.RunFrames(10);
  ASSERT_NE(spin.Get(), nullptr);
  engine_.Motion().SetReduced(true);
  engine_.RunFrame();
  EXPECT_EQ(spin.Get(), nullptr);
  EXPECT_NEAR(node_->Transform().Rotation(), -360, 0.01f);
  EXPECT_TRUE(credits.IsPlaying());
}

TEST_F(ReducedMotionTest, AScreenFadeIsShortAndKeepsItsColourAndCompletion) {
  screen::ScreenFade fade(engine_);
  engine_.RunFrame();  // the manual clock's first frame has no duration
  int done = 0;
  const Color red{180, 0, 0, 255};
  const float seconds = fade.FadeOut(1.5f, red, [&] { ++done; });
  EXPECT_FLOAT_EQ(seconds, MotionPolicy::kReducedFadeSeconds);
  engine_.RunFrames(10);
  EXPECT_EQ(done, 0);
  engine_.RunFrames(3);  // 0.2 s: 12 frames at 60 a second
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(fade.Coverage(), 1);
  EXPECT_EQ(fade.CurrentColor().r, red.r);

  engine_.Motion().SetReduced(false);
  EXPECT_FLOAT_EQ(fade.FadeIn(1.5f, red, nullptr), 1.5f);
}

}  // namespace
}  // namespace engine::tween
