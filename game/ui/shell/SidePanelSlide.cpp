/*
 * Slides a detail panel in from the right edge and out again, using one tween on the node's
 * anchored x. SlideIn and SlideOut each stop the running tween, set state_ and store the new
 * tween's handle in running_. The completion callbacks then settle state_ to Shown or Hidden.
 * HideNow and OnDestroy stop the tween without running its callback.
 */
#include "game/ui/shell/SidePanelSlide.h"

#include <utility>

#include "engine/node/Node.h"
#include "engine/tween/Tweens.h"

namespace vantor::ui {

void SidePanelSlide::KillRunning() {
  if (engine::tween::Tween* t = running_.Get()) t->Kill(false);
  running_ = {};
}

void SidePanelSlide::SlideIn() {
  const bool fromHidden = state_ == State::Hidden || !GetNode().ActiveSelf();
  KillRunning();
  engine::Node& node = GetNode();
  node.SetActive(true);
  // A panel 1080 wide would start at x 1180. One caught mid-slide keeps its x.
  if (fromHidden) {
    // Placed off-screen at once, so the frame that draws the panel first never shows it at rest.
    node.Transform().SetAnchoredPosition({node.Transform().Size().x + kOffscreenMargin, 0});
  }
  state_ = State::SlidingIn;
  engine::tween::Tween& t = engine::tween::AnchorPosX(node, 0, kSlideSeconds);
  t.SetEase(engine::tween::Ease::OutCubic).OnComplete([this] {
    state_ = State::Shown;
    running_ = {};
  });
  running_ = t.GetHandle();
}

void SidePanelSlide::SlideOut(std::function<void()> onHidden) {
  if (state_ == State::Hidden || state_ == State::SlidingOut) return;
  KillRunning();
  engine::Node& node = GetNode();
  state_ = State::SlidingOut;
  engine::tween::Tween& t = engine::tween::AnchorPosX(node, node.Transform().Size().x, kSlideSeconds);
  t.SetEase(engine::tween::Ease::OutCubic).OnComplete([this, onHidden = std::move(onHidden)] {
    state_ = State::Hidden;
    running_ = {};
    GetNode().SetActive(false);
    // Runs last, so a callback that calls SlideIn() finds the state Hidden and its new handle is
    // not cleared.
    if (onHidden) onHidden();
  });
  running_ = t.GetHandle();
}

void SidePanelSlide::HideNow() {
  KillRunning();
  state_ = State::Hidden;
  GetNode().SetActive(false);
}

void SidePanelSlide::OnDestroy() { KillRunning(); }

}  // namespace vantor::ui
