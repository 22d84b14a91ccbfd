#pragma once
// The chat as one of the game screen's tabs: appearing resumes the chat unless the player has
// scrolled away, disappearing pauses it; the tab's node stays shown (the chat slides, it is not
// hidden). Initialize resets the interpreter for a new entry.
#include "game/story/ChatUIComponent.h"
#include "game/ui/shell/TabUIComponent.h"

namespace vantor::ui {

class ChatTabUIComponent : public TabUIComponent {
 public:
  explicit ChatTabUIComponent(ChatUIComponent& chat) : chat_(chat) {}
  void Initialize() override { chat_.Initialize(); }
  void OnComponentAppears() override {
    GetNode().SetActive(true);
    chat_.OnComponentAppears();
  }
  void OnComponentDisappears() override { chat_.OnComponentDisappears(); }

 private:
  ChatUIComponent& chat_;
};

}  // namespace vantor::ui
