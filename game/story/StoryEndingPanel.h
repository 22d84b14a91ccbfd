#pragma once
// A plain stand-in for the story scenes: one full-screen panel that shows an ending's picture
// name and text, the dream interlude or the death, and returns on a tap. On the tap, a route
// ending restarts the story at its reset id, a dream ending starts the next chapter, the
// interlude resumes the chat and a death restarts at the death's reset id.
//
// Ownership: its nodes belong to the parent given. It registers nothing itself; the game screen
// sets it as GameUIComponent's endUIComponent, dream2UIComponent and deathSceneMove.
#include <functional>

#include "engine/node/Node.h"
#include "game/story/StorySceneHandOver.h"

namespace vantor::ui {

class ChatUIComponent;

class StoryEndingPanel : public IEndUIComponent, public IDream2UIComponent, public IDeathSceneMove {
 public:
  StoryEndingPanel(engine::Node& parent, ChatUIComponent& chat);

  void Show(int id, int _type, std::function<void(int)> _callback) override;
  void MoveToDeathScene(int myValue) override;
  // The tap on the panel.
  void OnTap();

  bool IsShowing() const;
  int ShownType() const { return m_type; }
  engine::Node& Panel() { return *panel_; }

  // The type a death is shown as.
  static constexpr int kDeathType = 6;

 private:
  void Open(int id, int type, const std::string& title, const std::string& subtitle, const std::string& picture);

  ChatUIComponent& chat_;
  engine::Node* panel_ = nullptr;
  int m_value = 0;
  int m_type = 0;
  std::function<void(int)> onComplete;
};

}  // namespace vantor::ui
