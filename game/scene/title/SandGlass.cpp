/*
 * Drives the icon's endless turn and colour pulse through tween handles; starting either one first
 * stops both and restores the resting look.
 */
#include "game/scene/title/SandGlass.h"

#include "engine/node/Node.h"
#include "engine/tween/Tweens.h"

namespace vantor::ui::Title {

namespace {
const engine::Color kWhite{255, 255, 255, 255};
const engine::Color kHalfWhite{255, 255, 255, 128};
}  // namespace

bool SandGlass::IsTurning() const {
  const engine::tween::Tween* t = turn_.Get();
  return t && t->IsPlaying();
}

void SandGlass::Stop() {
  if (engine::tween::Tween* t = turn_.Get()) t->Kill(true);
  if (engine::tween::Tween* b = breathe_.Get()) b->Kill(false);
  GetNode().Transform().SetRotation(0);
  // A breath cut off midway leaves the alpha somewhere between 255 and 128, so full white is set
  // by hand.
  if (icon) icon->SetColor(kWhite);
}

void SandGlass::Begin() {
  Stop();
  // The turn is clockwise as seen by the player (the canvas's rotation counts counter-clockwise).
  engine::tween::Tween& turn = engine::tween::Rotate(GetNode(), -360, 1.0);
  turn.SetEase(engine::tween::Ease::InOutCubic).SetLoops(-1, engine::tween::LoopType::Restart);
  turn_ = turn.GetHandle();
}

void SandGlass::End() {
  Stop();
  if (!icon) return;
  engine::tween::Tween& breathe = engine::tween::ColorTo(*icon, kHalfWhite, 1.0);
  // Yoyo plays every second pass backwards: alpha 255 to 128 in one second, back in the next.
  breathe.SetEase(engine::tween::Ease::InCubic).SetLoops(-1, engine::tween::LoopType::Yoyo);
  breathe_ = breathe.GetHandle();
}

}  // namespace vantor::ui::Title
