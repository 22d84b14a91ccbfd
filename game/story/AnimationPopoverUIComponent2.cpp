#include "game/story/AnimationPopoverUIComponent2.h"

#include "engine/frame/Engine.h"
#include "game/story/ChatUIComponent.h"

namespace vantor::ui {

void AnimationPopoverUIComponent2::Activate(int index, bool) {
  Show(index);
  if (!player_) {
    // No clip: the chat goes on in the next frame, as it would after a clip that ended at once.
    auto onEnd = [this] { OnPlayEnd(); };
    engine::Invoke(this, std::move(onEnd), 0);
    return;
  }
  auto onEnd = [this] { OnPlayEnd(); };
  player_(kClipResource, std::move(onEnd));
}

AnimationPopoverUIComponent2::~AnimationPopoverUIComponent2() { engine::CancelInvoke(this); }

void AnimationPopoverUIComponent2::OnPlayEnd() {
  if (_chatUIComponent) _chatUIComponent->StartContinueToNextId();
}

void AnimationPopoverUIComponent2::Inactivate() {
  if (!showing_) return;
  if (_chatUIComponent) _chatUIComponent->ResizeScrollRect(SnapToBottomOnInactive);
  SnapToBottomOnInactive = false;
  Hide();
}

}  // namespace vantor::ui
