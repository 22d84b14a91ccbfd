#pragma once
// The death screen. The scene manager's death move calls InitUI while the screen is dark (the
// death's title and subtitle; the chat's conversation, already saved empty by the command, is
// emptied in memory too) and LazyInitUI once the fade-in has revealed it; taps count after
// delayToEnableInteraction and leave the death screen (the chapter loader restarts the story at
// the death's reset id behind a fade-out, and its completion fades in).
//
// Ownership: built under the game screen's panel root; the leave hook is set by the app's root.
#include <functional>

#include "game/story/StorySceneHandOver.h"
#include "game/ui/scenes/StoryScene.h"

namespace vantor::ui {

class ChatUIComponent;

class DeathUIComponent : public StoryScene, public IDeathUIComponent {
 public:
  static DeathUIComponent& Build(engine::Node& parent, ChatUIComponent& chat);

  // The move back to the game screen (Scene::MoveDeathToGameScene).
  void SetLeave(std::function<void()> leave) { leave_ = std::move(leave); }

  void InitUI(int id) override;
  void LazyInitUI() override;
  std::string PanelName() const override { return "DeathUIComponent"; }

 protected:
  void OnTapAction() override;

 private:
  ChatUIComponent* chat_ = nullptr;
  std::function<void()> leave_;
  engine::ui::Text* titleText = nullptr;
  engine::ui::Text* subtitleText = nullptr;
  engine::ui::Text* continueText = nullptr;
};

}  // namespace vantor::ui
