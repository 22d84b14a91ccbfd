#pragma once
// The base of the game screen's overlay panels: the store and settings screens, the story scenes,
// the detail panels of the tabs. The game screen owns each panel's node (built hidden, above the
// tabs) and calls:
//   Initialize(game)  on every entry to the game screen: close, reset, and never add a listener
//                     or a node twice
//   OnEscClick()      the back key, offered in the game screen's order; true when the panel took
//                     it (closed itself, or swallowed it while it must not be left)
//   Close()           close if open; closing a hidden panel does nothing
//   IsOpen()          shown, or sliding in (what the scripted player lists as an open panel)
#include <string>

#include "engine/node/Component.h"
#include "engine/node/Node.h"

namespace vantor::ui {

class GameUIComponent;

class GamePanel : public engine::Component {
 public:
  virtual void Initialize(GameUIComponent& /*game*/) {}
  virtual bool OnEscClick() { return false; }
  virtual void Close() { GetNode().SetActive(false); }
  virtual bool IsOpen() const { return GetNode().ActiveSelf(); }
  // The name the scripted player's dump gives the open panel (the node's name by default).
  virtual std::string PanelName() const { return GetNode().Name(); }
};

}  // namespace vantor::ui
