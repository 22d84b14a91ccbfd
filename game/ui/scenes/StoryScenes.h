#pragma once
// The game screen's story scenes, built together under its panel root: the end screen, the dream
// interlude, the death screen, the ending credits, the prologue, and the settings' credits panel.
// The app's root wires them (hooks, the chat host's hand-overs, the death move) and registers
// them with the game screen; the node tree owns them.
#include <functional>
#include <string>
#include <vector>

#include "engine/node/Node.h"
#include "engine/resource/Sprite.h"

namespace vantor::ui {

class ChatUIComponent;
class CreditUIComponent;
class DeathUIComponent;
class Dream2UIComponent;
class EndUIComponent;
class EndingCreditUIComponent;
class GamePanel;
class PrologueUIComponent;

struct StoryScenes {
  EndUIComponent* end = nullptr;
  Dream2UIComponent* dream2 = nullptr;
  DeathUIComponent* death = nullptr;
  EndingCreditUIComponent* endingCredit = nullptr;
  PrologueUIComponent* prologue = nullptr;
  CreditUIComponent* credit = nullptr;  // a panel of the settings, not a story scene

  static StoryScenes Build(engine::Node& parent, ChatUIComponent& chat,
                           const std::function<engine::SpritePtr(const std::string&)>& sprites);
  // The story scenes (not the credits panel), for registering and asking.
  std::vector<GamePanel*> Scenes() const;
  // One of them shows or is fading towards showing: the back key then only closes popups.
  bool AnyShowing() const;
  void CloseAll() const;
};

}  // namespace vantor::ui
