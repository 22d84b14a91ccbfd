#pragma once
// The reading mode's hint: a small pill at the foot of the chat, "Tap to continue" in the game's
// language, shown while the chat waits for the reader and hidden otherwise. It lets taps through
// to the chat underneath. The node tree owns it.
#include "engine/node/Node.h"
#include "game/story/ChatCellStyle.h"

namespace Manager {
class FontManager;
}

namespace vantor::ui {

class ReaderHint {
 public:
  static constexpr float kWidth = 420;
  static constexpr float kHeight = 76;
  static constexpr float kBottomGap = 36;  // above the chat's lower edge
  static constexpr float kFontSize = 30;

  // Builds the hidden pill under parent.
  ReaderHint(engine::Node& parent, const ChatCellStyle& style);
  // Shows it (with the current language's text and font; fonts may be null) or hides it.
  void Show(bool on, Manager::FontManager* fonts);
  bool Showing() const;

 private:
  engine::NodeHandle node_;
};

}  // namespace vantor::ui
