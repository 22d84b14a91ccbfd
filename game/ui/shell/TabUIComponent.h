#pragma once
// The base of the game screen's five tabs. The game screen owns each tab's node (a full-size child
// of the tab strip) and calls, in this order over a tab's life:
//   Initialize()            on every entry to the game screen: reset to a fresh state; must never
//                           add a listener or a node twice (it runs again at each entry)
//   OnComponentAppears()    when the tab slides in, or the game screen regains focus on it
//   OnComponentDisappears() when the tab has slid out, or an overlay screen takes the focus
// The base shows and hides the tab's node.
#include "engine/node/Component.h"
#include "engine/node/Node.h"

namespace vantor::ui {

class TabUIComponent : public engine::Component {
 public:
  virtual void Initialize() {}
  virtual void OnComponentAppears() { GetNode().SetActive(true); }
  virtual void OnComponentDisappears() { GetNode().SetActive(false); }

  engine::RectTransform& RectTransform() const { return Transform(); }
};

}  // namespace vantor::ui
