#pragma once
// The speech bubble of the ticket-cost message: a text in a bubble that grows with it.
//
// When enabled it puts the bubble back at its base position and size; SetData prepares the text
// as the chat does (newlines removed, ";" made a line break), sizes the text to
// (min(preferred width, m_TextMaxWidth), preferred height) and makes the bubble its base height
// plus the text height plus textPadding.
#include <string>
#include "engine/node/Component.h"
#include "engine/node/Geometry.h"
#include "engine/node/Node.h"
#include "engine/ui/Text.h"

namespace vantor::UIExtension {

class TicketCostNotice : public engine::Component {
 public:
  engine::Node* m_MessageBubble = nullptr;       // the node that holds bubble and text
  engine::Vec2 m_MessageBubblePosition{0, 0};    // its base anchored position
  engine::RectTransform* m_BubbleImgRect = nullptr;  // the bubble picture's rectangle
  engine::Vec2 m_BubbleImgBaseSize{0, 0};
  float m_TextMaxWidth = 600;
  float textPadding = 40;
  engine::ui::Text* text = nullptr;

  // Newlines removed, then every ";" becomes a line break.
  static std::string PrepareText(const std::string& content);

  void SetData(const std::string& content);
  void OnEnable() override;
};

}  // namespace vantor::UIExtension
