#pragma once
// The ticket-cost badge inside a choice button: hidden for a free choice, "-<tickets>" otherwise.
#include "engine/node/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace vantor::ui {

class SelectCellCost : public engine::Component {
 public:
  engine::ui::Image* m_ticketImg = nullptr;  // in the badge's subtree
  engine::ui::Text* m_text = nullptr;        // in the badge's subtree
  int m_Value = 0;                           // the index of the button the badge belongs to

  // A missing picture or text is taken from the badge's children.
  void Awake() override;
  // Shows _cost tickets when _param is this badge's button (0: hidden); other buttons' data is ignored.
  void SetData(int _param, int _cost);
};

}  // namespace vantor::ui
