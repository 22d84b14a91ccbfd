#pragma once
// The title's loading icon: Begin turns it endlessly (a full turn a second, cubic ease-in-out);
// End stops the turn at its end and breathes its colour between its own and half-white.
#include "engine/node/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace vantor::ui::Title {

class SandGlass : public engine::Component {
 public:
  engine::ui::Image* icon = nullptr;

  void Begin();
  void End();
  bool IsTurning() const;
  void OnDestroy() override { Stop(); }
  // A hidden title animates nothing (an endless tween would keep the frame loop awake).
  void OnDisable() override { Stop(); }

 private:
  void Stop();

  engine::tween::TweenHandle turn_;
  engine::tween::TweenHandle breathe_;
};

}  // namespace vantor::ui::Title
