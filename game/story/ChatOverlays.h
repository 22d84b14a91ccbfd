#pragma once
// The overlays above the chat, handed to the chat's presenters: the focused dialog (a large
// portrait standing at the left behind an enlarged bubble), the monologue panel (the speaker's
// picture above the words), the forced picture across the width and the video frame. Their
// nodes are children of one "Overlays" node under root, built hidden over a dimmed backdrop;
// each presenter shows its own and fills it from the record it is given.
#include <functional>
#include <string>

#include "engine/node/Node.h"
#include "engine/resource/Sprite.h"
#include "game/story/ChatView.h"

namespace vantor::ui {

class ChatUIComponent;

// Finds a sprite by name (the game's atlases); null when there is none.
using OverlaySprites = std::function<engine::SpritePtr(const std::string&)>;

// The overlays' tunable values, in canvas units.
struct ChatOverlayStyle {
  engine::Color focusedBackdrop{8, 10, 22, 165};
  engine::Color monologBackdrop{4, 6, 14, 175};
  engine::Color pictureBackdrop{0, 0, 0, 215};
  engine::Color videoBackdrop{0, 0, 0, 225};
  engine::Color monologPanel{28, 33, 52, 255};
  engine::Color videoFrame{0, 0, 0, 255};
  float portraitLeft = 24;            // the portrait's distance from the left edge
  float bubbleBottom = 40;            // the focused bubble's distance from the bottom edge
  float focusedFontScale = 1.2f;      // of the chat's font size
  float speakerTagHeight = 76;
  float monologFontScale = 1.1f;
  float thumbnailSize = 360;          // the monologue picture's box
  float thumbnailTop = 40;            // from the panel's top edge
  engine::Vec2 videoFrameSize{1080, 720};
  bool monologPulse = true;           // the monologue's animateOnActive
};

// Builds the overlays under root and connects them to chat's presenters; bubble is the sliced
// picture of the bubbles and panels (null: plain boxes). Answers the "Overlays" node. The
// portraits and pictures come from the lookup ConnectOverlaySprites gives.
engine::Node& BuildChatOverlays(engine::Node& root, ChatUIComponent& chat, const ChatCellStyle& style,
                                const engine::SpritePtr& bubble, const ChatOverlayStyle& look = {});

// Gives the focused, monologue and picture presenters their sprite lookup (null: none). The
// presenters keep a copy; whoever owns what it refers to takes it back (null) before that goes.
void ConnectOverlaySprites(ChatUIComponent& chat, const OverlaySprites& sprites);

}  // namespace vantor::ui
