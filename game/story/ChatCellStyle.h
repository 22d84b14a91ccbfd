#pragma once
// The look of the chat: sizes in canvas units and colours of the cells and overlays. The cell
// templates are made from it once at boot (MakeChatCellTemplates); the chat view and its
// overlays read it too.
#include "engine/platform/RenderDevice.h"

namespace vantor::ui {

// The tunable values of the chat cells, in canvas units.
struct ChatCellStyle {
  float bubbleTextWidth = 720;     // widest a bubble's text may be
  float bubblePadding = 44;        // around a bubble's text, each side
  float sideMargin = 40;           // between a bubble and the edge of the chat
  float nameHeight = 100;         // the speaker's name cell
  float avatarSize = 88;          // the speaker's face beside the first bubble of a group
  float avatarGap = 16;           // between the face and the bubbles
  float imageMaxWidth = 600;      // a landscape picture's width
  float imageMaxHeight = 600;     // a portrait picture's height
  float pictureMissing = 100;     // both sides of a picture that is not there
  float contentPaddingHeight = 24;
  float systemTextWidth = 880;
  float systemPadding = 24;
  float buttonTextWidth = 580;    // every choice button is this plus its padding wide
  float buttonPadding = 32;
  float badgeWidth = 140;         // the cost badge at a button's right ("-200" and the ticket)
  float badgeGap = 20;            // between the badge and the label's widest place
  float buttonSpacing = 24;
  float fontSize = 40;
  float nameFontSize = 32;
  engine::Color otherBubble{255, 255, 255, 255};
  engine::Color ownBubble{255, 226, 92, 255};
  engine::Color systemPill{22, 26, 44, 178};  // time and place lines: a dark pill, light ink
  engine::Color ink{34, 36, 48, 255};
  engine::Color nameInk{240, 242, 248, 255};
  engine::Color button{88, 118, 226, 255};
  engine::Color background{150, 172, 196, 255};
};

}  // namespace vantor::ui
