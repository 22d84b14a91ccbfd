#pragma once
// The slide of every detail panel that comes in from the right edge of the game screen (the
// collections' detail panels, the store, settings, credits and timeline panels).
//
// Contract:
// - Add it to the panel's own node (full size, under the game screen's panel layer). The panel
//   calls SlideIn() to open and SlideOut() to close; HideNow() closes without a slide (entering
//   the game screen again).
// - SlideIn activates the node and moves its anchored x to 0 over kSlideSeconds (cubic ease-out).
//   From hidden it first stands one panel width plus kOffscreenMargin to the right; reopened while
//   it slides out it comes back from where it stands.
// - SlideOut moves the anchored x to the panel's width over kSlideSeconds, then deactivates the
//   node and runs onHidden. Sliding out a panel that is hidden or already sliding out does nothing.
// - A slide that starts kills the running one without completing it: a panel reopened while it
//   slides out stays open (the old slide-out never deactivates it).
// - IsOpen(): shown or sliding in. IsVisible(): anything but hidden (a sliding-out panel still
//   takes the back key until it is gone).
// The tweens are linked to the node, so a destroyed panel ends its slide quietly.
#include <functional>

#include "engine/node/Component.h"
#include "engine/tween/Tween.h"

namespace vantor::ui {

class SidePanelSlide : public engine::Component {
 public:
  enum class State { Hidden, SlidingIn, Shown, SlidingOut };

  static constexpr double kSlideSeconds = 0.5;
  static constexpr float kOffscreenMargin = 100;

  void SlideIn();
  void SlideOut(std::function<void()> onHidden = {});
  void HideNow();

  State CurrentState() const { return state_; }
  bool IsOpen() const { return state_ == State::SlidingIn || state_ == State::Shown; }
  bool IsVisible() const { return state_ != State::Hidden; }

  void OnDestroy() override;

 private:
  void KillRunning();

  State state_ = State::Hidden;
  engine::tween::TweenHandle running_;
};

}  // namespace vantor::ui
