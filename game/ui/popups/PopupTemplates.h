#pragma once
// The five popup message templates as functions that build a node tree, with their tunable
// values in one struct. Each tree's root holds a PopupMessage and stretches over its parent (the
// popup root); the root's dim backdrop takes every tap, so nothing under a message is touched.
//
// Skin: the sprites "UI/popup_panel", "UI/choice_button", "UI/bubble_left", "UI/ic_info",
// "UI/dot_new" and "UI/ic_ticket" through the current Resources; a missing sprite leaves a plain
// rectangle in the fallback colour.
#include <memory>
#include <string>
#include "engine/node/Geometry.h"
#include "engine/node/Node.h"
#include "engine/platform/RenderDevice.h"

namespace vantor::UIExtension {

struct PopupMessageLook {
  // Message box.
  float width = 880;
  float defaultMessageHeight = 420;
  float contentPadding = 120;
  float contentSpacing = 48;
  float mainTextMaxWidth = 760;
  float buttonTextMaxWidth = 260;
  engine::Vec2 buttonPadding{80, 48};
  float buttonSpacing = 40;
  float mainFontSize = 42;
  float buttonFontSize = 40;
  float noticeIconSize = 96;

  // Ticket-cost bubble.
  engine::Vec2 bubblePosition{0, -160};   // below the middle of the screen
  engine::Vec2 bubbleBaseSize{780, 72};   // height beyond the text
  float bubbleTextMaxWidth = 600;
  float bubbleTextPadding = 24;
  float bubbleFontSize = 40;
  float ticketIconSize = 64;

  // Colours.
  engine::Color backdrop{20, 16, 32, 150};
  engine::Color panel{255, 255, 255, 255};
  engine::Color panelFallback{250, 248, 252, 255};
  engine::Color text{52, 44, 72, 255};
  engine::Color buttonText{52, 44, 72, 255};
  engine::Color buttonNormal{255, 255, 255, 255};
  engine::Color buttonPressed{222, 214, 236, 255};
  engine::Color buttonDisabled{190, 190, 190, 255};
  engine::Color buttonFallback{236, 138, 176, 255};
  engine::Color bubble{255, 255, 255, 255};

  // Seconds of a button's press and release transition.
  float buttonTransition = 0.08f;

  std::string panelSprite = "UI/popup_panel";
  std::string buttonSprite = "UI/choice_button";
  std::string bubbleSprite = "UI/bubble_left";
  std::string noticeIconSprite = "UI/ic_info";
  std::string noticeBadgeSprite = "UI/dot_new";
  std::string ticketIconSprite = "UI/ic_ticket";
};

std::unique_ptr<engine::Node> BuildNoButtonMessage(const PopupMessageLook& look);
std::unique_ptr<engine::Node> BuildOneButtonMessage(const PopupMessageLook& look);
std::unique_ptr<engine::Node> BuildTwoButtonMessage(const PopupMessageLook& look);
std::unique_ptr<engine::Node> BuildNoticeMessage(const PopupMessageLook& look);
std::unique_ptr<engine::Node> BuildTicketCostNoticeMessage(const PopupMessageLook& look);

}  // namespace vantor::UIExtension
