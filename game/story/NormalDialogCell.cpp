/*
 * Turns a record's text or a given caption into a sized bubble and reports the cell's height to
 * the caller. SetData and SetCaption both end in Layout, which measures the text, fits the text
 * rect, then sizes the bubble around it.
 */
#include "game/story/NormalDialogCell.h"

#include <algorithm>

#include "engine/node/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "game/story/ChatText.h"
#include "game/tables/ChatData.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui {

std::string NormalDialogCell::NoBreakSpaces(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    // Working byte by byte keeps UTF-8 intact, since the space byte never occurs inside a
    // multi-byte character.
    if (c == ' ')
      out += "\xC2\xA0";
    else
      out.push_back(c);
  }
  return out;
}

void NormalDialogCell::ShowTail(bool on) {
  if (tail) tail->SetActive(on);
}

void NormalDialogCell::SetData(int index, float& height) {
  id = index;
  height = 0;
  const ChatData* r = DataBaseManager::Ins().GetChatData(index);
  // The height stays 0 here, and the text and bubble keep their earlier content.
  if (!r || !text) return;
  // The chat text with the Insert command's stat for "{0}", ";" as line breaks.
  Layout(ChatText::ForRecord(*r), r->position, height);
}

void NormalDialogCell::SetCaption(int index, const std::string& caption, float& height) {
  id = index;
  height = 0;
  if (!text) return;
  Layout(caption, 0, height);
}

void NormalDialogCell::Layout(std::string shown, int position, float& height) {
  if (m_nbsp) shown = NoBreakSpaces(shown);
  text->SetText(shown);
  engine::RectTransform& textRect = text->GetNode().Transform();
  textRect.SetSizeDelta({maxWidth, 0});
  const auto metrics = engine::text::TextSystem::Instance().Measure(shown, text->Style(), maxWidth);
  const engine::Vec2 textSize{std::min(metrics.preferredWidth, maxWidth), metrics.preferredHeight};
  textRect.SetSizeDelta(textSize);

  float bubbleHeight = textSize.y + textPadding.y;
  if (imageTransform) {
    engine::RectTransform& bubble = imageTransform->Transform();
    // Sides 1 and 2 set the bubble's width; other positions, captions (0) included, keep the width
    // it has. With the default padding, a text of 300 x 40 gives a bubble of 388 x 128.
    if (position == 1 || position == 2) {
      bubble.SetSizeDelta({adjustImageRectWidth ? textSize.x + textPadding.x : 0.0f, bubbleHeight});
    } else {
      bubble.SetSizeDelta({bubble.SizeDelta().x, bubbleHeight});
    }
    bubbleHeight = bubble.SizeDelta().y;
  }
  height = bubbleHeight + contentPaddingHeight;
}

}  // namespace vantor::ui
