#pragma once
// The game's button: the engine's button with scale, colour and click-sound transitions.
//
// Pressing (while pressable) moves the target graphic's colour to colorOnPressed and the scale
// to scaleFactorOnPressed; releasing moves them back to colorOnNormal and 1 and plays the click
// sound. Making it not pressable moves them to colorOnDisabled and scaleFactorOnDisabled.
// Which of these happen is chosen by the flags in transitionType. The colour transition sets the
// graphic's colour (the engine's tint stays white), so a button without ColorFade shows no state.
#include <functional>
#include "engine/platform/RenderDevice.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace vantor::UIExtension {

enum class TransitionType : int { None = 0, Scale = 1, ColorFade = 2, Sound = 4 };

constexpr TransitionType operator|(TransitionType a, TransitionType b) {
  return static_cast<TransitionType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(TransitionType set, TransitionType flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class Button : public engine::ui::Button {
 public:
  // Plays the click sound of every game button (the audio manager's click effect by default).
  static void SetClickSoundPlayer(std::function<void()> player);
  static void PlayClickSound();

  TransitionType transitionType = TransitionType::Scale | TransitionType::ColorFade | TransitionType::Sound;
  engine::ui::Text* text = nullptr;  // its label, owned by a child node
  float transitionDuration = 0.1f;   // seconds
  float scaleFactorOnPressed = 0.95f;
  float scaleFactorOnDisabled = 1.0f;
  engine::Color colorOnNormal{255, 255, 255, 255};
  engine::Color colorOnPressed{200, 200, 200, 255};
  engine::Color colorOnDisabled{160, 160, 160, 255};

  // Runs the click listeners whether the button is pressable or not.
  void OnProcessOnClick();

  void OnPointerUp(engine::ui::PointerEventData& event) override;
  void OnEnable() override;
  // Takes the fields set after the button was added (templates set them then).
  void Start() override;
  void OnDisable() override;

 protected:
  void ApplyState() override;

 private:
  void MoveTo(engine::Color color, float scale, bool instant);

  bool instant_ = false;  // the next restyle jumps (enable, disable)
  bool styled_ = false;
  State styledState_ = State::Normal;
  engine::tween::TweenHandle colorTween_;
  engine::tween::TweenHandle scaleTween_;
};

}  // namespace vantor::UIExtension
