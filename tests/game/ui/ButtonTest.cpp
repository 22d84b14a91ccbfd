// The game's button: its transitions on press, release and when made not pressable, its click
// sound, and the alpha fade effect.
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ui/Button.h"
#include "game/ui/ButtonAlphaFadeEffect.h"
#include "support/TestEngine.h"

namespace {

using vantor::UIExtension::Button;
using vantor::UIExtension::ButtonAlphaFadeEffect;
using vantor::UIExtension::TransitionType;

// Drives a button with simulated presses and reads back its image colour, scale and sound count.
// The constructor gives the normal, pressed and disabled states different colours and scales, so
// one reading tells which state was reached. A test picks the transitions, sends Down or Up, and
// calls Settle before it reads final values. The click sound player is set on the Button class and
// not on one button, so scenes must not overlap, and each one clears it on the way out.
struct ButtonScene {
  testing_support::TestEngine te;
  engine::tween::TweenManager tweens{te.engine};
  engine::ui::Canvas canvas{te.engine};
  engine::ui::Image* image = nullptr;
  Button* button = nullptr;
  int sounds = 0;

  explicit ButtonScene(TransitionType transitions) {
    engine::Node& n = canvas.Root().CreateChild("Button");
    n.Transform().SetSizeDelta({300, 120});
    image = &n.AddComponent<engine::ui::Image>();
    button = &n.AddComponent<Button>();
    button->transitionType = transitions;
    button->transitionDuration = 0.1f;
    button->scaleFactorOnPressed = 0.9f;
    button->scaleFactorOnDisabled = 0.8f;
    button->colorOnNormal = {250, 250, 250, 255};
    button->colorOnPressed = {100, 100, 100, 255};
    button->colorOnDisabled = {50, 50, 50, 128};
    Button::SetClickSoundPlayer([this] { ++sounds; });
    te.engine.RunFrames(1);
  }
  // The player captures this scene, so it must be dropped before the scene's memory goes.
  ~ButtonScene() { Button::SetClickSoundPlayer({}); }

  engine::Vec2 Centre() const { return button->Transform().WorldRect().Center(); }
  // Dividing by 1e9 turns the nanosecond clock into seconds. Up uses the same pointer 0, so it
  // ends this press.
  void Down() { canvas.Input().PointerDown(0, Centre(), te.engine.Time().unscaledNow / 1e9); }
  void Up() { canvas.Input().PointerUp(0, Centre()); }
  // At 60 frames a second the 0.1 s transition takes 6 frames.
  void Settle() { te.engine.RunFrames(8); }  // longer than the transition
  float Scale() const { return button->Transform().LocalScale().x; }
};

TEST(GameButton, PressReleaseAndDisableMoveColourAndScale) {
  ButtonScene s(TransitionType::Scale | TransitionType::ColorFade | TransitionType::Sound);
  EXPECT_EQ(s.image->GetColor(), s.button->colorOnNormal);
  EXPECT_FLOAT_EQ(s.Scale(), 1.0f);
  EXPECT_EQ(s.image->Tint(), (engine::Color{255, 255, 255, 255})) << "no engine tint on top";

  s.Down();
  // Two frames are about 0.033 s, a third of the transition, so the scale is still on its way to
  // 0.9.
  s.te.engine.RunFrames(2);
  EXPECT_GT(s.Scale(), 0.9f) << "the transition takes its time";
  s.Settle();
  EXPECT_EQ(s.image->GetColor(), s.button->colorOnPressed);
  EXPECT_FLOAT_EQ(s.Scale(), 0.9f);

  int clicks = 0;
  s.button->OnClick().AddListener([&clicks] { ++clicks; });
  s.Up();
  s.Settle();
  EXPECT_EQ(s.image->GetColor(), s.button->colorOnNormal);
  EXPECT_FLOAT_EQ(s.Scale(), 1.0f);
  EXPECT_EQ(s.sounds, 1);
  EXPECT_EQ(clicks, 1);

  s.button->SetInteractable(false);
  s.Settle();
  EXPECT_EQ(s.image->GetColor(), s.button->colorOnDisabled);
  EXPECT_FLOAT_EQ(s.Scale(), 0.8f);
  // Not pressable: a press changes nothing, plays nothing and clicks nothing...
  s.Down();
  s.Up();
  s.Settle();
  EXPECT_EQ(s.image->GetColor(), s.button->colorOnDisabled);
  EXPECT_EQ(s.sounds, 1);
  EXPECT_EQ(clicks, 1);
  // ...but OnProcessOnClick runs the listeners all the same.
  s.button->OnProcessOnClick();
  EXPECT_EQ(clicks, 2);

  s.button->SetInteractable(true);
  s.Settle();
  EXPECT_EQ(s.image->GetColor(), s.button->colorOnNormal);
  EXPECT_FLOAT_EQ(s.Scale(), 1.0f);
}

TEST(GameButton, OnlyTheChosenTransitionsHappen) {
  const struct {
    const char* name;
    TransitionType transitions;
    bool scales, colours, sounds;
  } cases[] = {
      {"scale only", TransitionType::Scale, true, false, false},
      {"colour only", TransitionType::ColorFade, false, true, false},
      {"sound only", TransitionType::Sound, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ButtonScene s(c.transitions);
    // Rows without a colour fade may start from any colour, so the comparison is with what the
    // image holds now and not with colorOnNormal.
    const engine::Color before = s.image->GetColor();
    s.Down();
    s.Settle();
    // Scale and colour are read while the pointer is still down, because the release moves both
    // back.
    EXPECT_EQ(s.Scale() < 1.0f, c.scales);
    EXPECT_EQ(s.image->GetColor() != before, c.colours);
    s.Up();
    s.Settle();
    EXPECT_EQ(s.sounds, c.sounds ? 1 : 0);
  }
}

TEST(ButtonAlphaFadeEffect, FadesToHalfAlphaAfterItsDelayAndRestoresWhenDisabled) {
  // With no transitions the button leaves the image colour alone, and the effect is the only one
  // to change it.
  ButtonScene s(TransitionType::None);
  const engine::Color initial{200, 120, 80, 255};
  s.image->SetColor(initial);
  auto& effect = s.button->GetNode().AddComponent<ButtonAlphaFadeEffect>();
  effect.m_DelayTime = 0.5f;
  // The delay was set after the component was added. Switching it off and on starts it afresh with
  // 0.5 s and with the image's present colour as m_InitColor.
  effect.SetEnabled(false);
  effect.SetEnabled(true);
  EXPECT_EQ(effect.m_InitColor, initial);

  // 25 frames are about 0.42 s, short of the 0.5 s delay.
  s.te.engine.RunFrames(25);  // still within the delay
  EXPECT_EQ(s.image->GetColor(), initial);
  s.te.engine.RunFrames(24);  // 0.5 s delay + 0.3 s fade, and a frame
  EXPECT_NEAR(s.image->GetColor().a, 128, 10);
  EXPECT_EQ(s.image->GetColor().r, initial.r);
  // 18 frames are 0.3 s, the length of one fade, which brings the alpha back up.
  s.te.engine.RunFrames(18);  // and back
  EXPECT_NEAR(s.image->GetColor().a, 255, 10);

  s.te.engine.RunFrames(10);
  effect.SetEnabled(false);
  // The match is exact here, without the tolerance of 10 used during the fade: disabling puts the
  // saved colour back.
  EXPECT_EQ(s.image->GetColor(), initial);
  s.te.engine.RunFrames(30);
  EXPECT_EQ(s.image->GetColor(), initial) << "the fade stopped";
}

}  // namespace
