/*
 * Resets a message bubble when it is enabled and fits it to its text on SetData.
 */
#include "game/ui/popups/TicketCostNotice.h"

#include <algorithm>

namespace vantor::UIExtension {

// "a;b", a newline and "c" come out as "a", a line break and "bc".
std::string TicketCostNotice::PrepareText(const std::string& content) {
  std::string out;
  out.reserve(content.size());
  for (char c : content) {
    if (c == '\n' || c == '\r') continue;
    out.push_back(c == ';' ? '\n' : c);
  }
  return out;
}

void TicketCostNotice::OnEnable() {
  if (m_MessageBubble) m_MessageBubble->Transform().SetAnchoredPosition(m_MessageBubblePosition);
  if (m_BubbleImgRect) m_BubbleImgRect->SetSize(m_BubbleImgBaseSize);
}

void TicketCostNotice::SetData(const std::string& content) {
  if (!text) return;
  text->SetText(PrepareText(content));
  engine::RectTransform& rect = text->Transform();
  const float width = std::min(text->PreferredWidth(), m_TextMaxWidth);
  rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
  // Measured after the width is set, because the wrapping at that width decides the height.
  const float height = text->PreferredHeight();
  rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
  if (m_BubbleImgRect) {
    // With base height 72, text height 90 and padding 24 the bubble becomes 186 tall.
    m_BubbleImgRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                               m_BubbleImgBaseSize.y + height + textPadding);
  }
}

}  // namespace vantor::UIExtension
