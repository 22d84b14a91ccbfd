#pragma once
// The video clip overlay. When the clip has played (or when there is no clip to play) it starts
// the chat's ContinueToNextId; it stays visible until a later record changes the overlay.
#include <functional>

#include "game/story/PopoverUIComponent.h"

namespace vantor::ui {

class AnimationPopoverUIComponent2 : public PopoverUIComponent {
 public:
  // The clip resource every Animation record plays.
  static constexpr const char* kClipResource = "Mp4/SampleVideo_360x240_1mb";

  // Starts the clip; onPlayEnd must be called once when it has finished. Without a player the
  // clip counts as missing and the chat continues at once.
  using ClipPlayer = std::function<void(const char* resource, std::function<void()> onPlayEnd)>;
  ~AnimationPopoverUIComponent2() override;
  void SetClipPlayer(ClipPlayer player) { player_ = std::move(player); }

  void Activate(int index, bool snapToBottomOnInactive) override;
  void Inactivate() override;
  void OnPlayEnd();

 private:
  ClipPlayer player_;
};

}  // namespace vantor::ui
