#pragma once
// The prologue screen: a picture filling the screen, the prologue's title and subtitle, and the
// continue prompt once delayToEnableInteraction has passed; a tap calls the caller's action.
// Nothing in the story flow opens it (the Show Prologue command has no effect).
//
// Ownership: built under the game screen's panel root.
#include <functional>

#include "game/ui/scenes/StoryScene.h"

namespace engine::ui { class Image; }

namespace vantor::ui {

class PrologueUIComponent : public StoryScene {
 public:
  static constexpr int TitleTextFont = 42;
  static constexpr int SubtitleTextFont = 80;

  static PrologueUIComponent& Build(engine::Node& parent);

  void Show(int dataId, std::function<void()> onInteracted);
  void Close() override;
  bool IsOpen() const override { return pending_ || GetNode().ActiveSelf(); }
  std::string PanelName() const override { return "PrologueUIComponent"; }

 protected:
  void OnTapAction() override;

 private:
  engine::ui::Image* image = nullptr;
  engine::ui::Text* titleText = nullptr;
  engine::ui::Text* continueText = nullptr;
  std::function<void()> onClick;
  bool pending_ = false;
};

}  // namespace vantor::ui
