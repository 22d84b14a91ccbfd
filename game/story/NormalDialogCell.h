#pragma once
// A speech bubble or a system line: the record's prepared text in a bubble picture sized around it.
#include <string>

#include "engine/node/Geometry.h"
#include "game/story/ChatCellView.h"

namespace engine {
class Node;
namespace ui {
class Text;
}
}  // namespace engine

namespace vantor::ui {

class NormalDialogCell : public ChatCellView {
 public:
  float maxWidth = 720;               // widest the text may be
  engine::Vec2 textPadding{88, 88};   // added to the text's size for the bubble's
  float contentPaddingHeight = 0;     // below the bubble
  bool adjustImageRectWidth = true;   // the bubble's width follows the text's
  engine::Node* imageTransform = nullptr;  // the bubble picture's node (a child of the cell)
  engine::ui::Text* text = nullptr;        // the text element (inside the bubble)
  bool m_nbsp = false;                // lines break only where the text says
  engine::Node* tail = nullptr;       // the bubble's tail (a child of the bubble), or none

  // The tail shows on the first bubble of a speaker's group only; drawing only, no size.
  void ShowTail(bool on);

  void SetData(int index, float& height) override;
  // A caption line of record index: the given text laid out as the record's own would be.
  void SetCaption(int index, const std::string& caption, float& height);

  // Every space of s as a no-break space (U+00A0).
  static std::string NoBreakSpaces(const std::string& s);

 private:
  // Sets the text and sizes the text and the bubble around it; position is the record's side.
  void Layout(std::string shown, int position, float& height);
};

}  // namespace vantor::ui
