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
  engine::Color pictureTint{255, 255, 255, 255};  // multiplies a background picture
  engine::Color document{250, 246, 234, 255};     // a centred record's paper card
  engine::Color documentRule{214, 122, 150, 255};
  engine::Color badgeBacking{14, 18, 40, 110};    // the cost badge's pill on a choice button
  engine::Color badgeInk{255, 236, 150, 255};
  // What the player's comfort options made of the look: the scale its font sizes carry (texts
  // built from other sizes, such as the overlays', follow it too) and the palette.
  float textScale = 1;
  bool highContrast = false;

  // This look with its font sizes times textScale and, when highContrast, the strong palette:
  // black ink on white and yellow bubbles, white ink on near-black lines, choices and a
  // darkened background (every pair of ink and ground at 7:1 or more).
  ChatCellStyle Comfort(float textScale, bool highContrast) const;
  bool operator==(const ChatCellStyle&) const = default;
};

// The contrast ratio of two opaque colours (1 to 21), by the relative luminance of sRGB.
float ContrastRatio(engine::Color a, engine::Color b);
// c drawn at its alpha over an opaque ground.
engine::Color Over(engine::Color c, engine::Color ground);

}  // namespace vantor::ui
