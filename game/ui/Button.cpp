/*
 * Turns the button's state into colour and scale changes, either tweened or at once. ApplyState
 * picks the targets for the current state and MoveTo carries them out. OnEnable, Start and
 * OnDisable raise instant_ around their work, so a restyle inside them jumps and also passes the
 * check for an unchanged state.
 */
#include "game/ui/Button.h"

#include <string>
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/media/SoundManager.h"

namespace vantor::UIExtension {

namespace {

std::function<void()>& ClickSoundPlayer() {
  // Built on first use, so a player can be set at any point of start-up.
  static std::function<void()> player = &vantor::media::SoundManager::Click;
  return player;
}

void KillTween(engine::tween::TweenHandle& handle) {
  if (auto* t = handle.Get()) t->Kill(false);
  handle = {};
}

}  // namespace

void Button::SetClickSoundPlayer(std::function<void()> player) { ClickSoundPlayer() = std::move(player); }

void Button::PlayClickSound() {
  // Setting an empty function silences the click.
  if (ClickSoundPlayer()) ClickSoundPlayer()();
}

void Button::OnProcessOnClick() { OnClick().Invoke(); }

void Button::OnPointerUp(engine::ui::PointerEventData& event) {
  // Read before the base class handles the release, which may end the pressed state.
  const bool wasPressed = IsPressed() && IsInteractable();
  engine::ui::Button::OnPointerUp(event);
  if (wasPressed && HasFlag(transitionType, TransitionType::Sound)) PlayClickSound();
}

void Button::OnEnable() {
  instant_ = true;
  engine::ui::Button::OnEnable();
  instant_ = false;
}

void Button::Start() {
  instant_ = true;
  ApplyState();
  instant_ = false;
}

void Button::OnDisable() {
  instant_ = true;
  engine::ui::Button::OnDisable();
  instant_ = false;
}

void Button::ApplyState() {
  const State state = CurrentState();
  // A repeated call for the same state leaves a running tween alone. An instant one goes on, which
  // is how Start picks up fields changed since the first styling.
  if (styled_ && state == styledState_ && !instant_) return;
  styled_ = true;
  styledState_ = state;
  switch (state) {
    case State::Normal: MoveTo(colorOnNormal, 1.0f, instant_); break;
    case State::Pressed: MoveTo(colorOnPressed, scaleFactorOnPressed, instant_); break;
    case State::Disabled: MoveTo(colorOnDisabled, scaleFactorOnDisabled, instant_); break;
  }
}

void Button::MoveTo(engine::Color color, float scale, bool instant) {
  // Without a tween manager (a bare test engine) the button restyles at once.
  const bool jump = instant || transitionDuration <= 0 || engine::tween::TweenManager::CurrentOrNull() == nullptr;
  if (HasFlag(transitionType, TransitionType::ColorFade)) {
    // The old tween goes first even for a jump, or it would keep writing over the colour set here.
    KillTween(colorTween_);
    if (engine::ui::Graphic* graphic = TargetGraphic()) {
      if (jump) {
        graphic->SetColor(color);
      } else {
        colorTween_ = engine::tween::ColorTo(*graphic, color, transitionDuration).SetUnscaled(true).GetHandle();
      }
    }
  }
  if (HasFlag(transitionType, TransitionType::Scale)) {
    KillTween(scaleTween_);
    if (jump) {
      Transform().SetLocalScale({scale, scale});
    } else {
      scaleTween_ = engine::tween::Scale(GetNode(), scale, transitionDuration).SetUnscaled(true).GetHandle();
    }
  }
}

}  // namespace vantor::UIExtension
