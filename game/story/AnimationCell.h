#pragma once
// A cell that plays a record's animation clip in place. The chat's own template choice never picks
// it (an animation record plays in the video overlay); it is here for templates that do. The clip
// itself is played by whatever is given as the animator: this cell names the clip and starts it.
#include <functional>
#include <string>

#include "game/story/ChatCellView.h"

namespace vantor::ui {

class AnimationCell : public ChatCellView {
 public:
  // Plays the clip of that name (the record's chat text); null: no animator, nothing plays.
  using Animator = std::function<void(const std::string& clipName, const std::string& trigger)>;
  Animator animator;

  virtual std::string ImagePath() const { return "Images/Animations/{0}/{0}_000"; }

  // Starts the record's clip with animationKey as its trigger; nothing for id 0.
  void PlayAnimation(const std::string& animationKey);
  void PlayEffectSound(const std::string& fileName);
  void OnAnimationEnd() {}
};

}  // namespace vantor::ui
