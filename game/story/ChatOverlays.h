#pragma once
// The overlays above the chat, handed to the chat's presenters: the focused dialog (a large
// portrait and an enlarged bubble), the monologue panel, the forced picture and the video frame.
// Their nodes are children of one "Overlays" node under root, built hidden; each presenter shows
// its own and fills it from the record it is given.
#include "engine/node/Node.h"
#include "engine/resource/Sprite.h"
#include "game/story/ChatView.h"

namespace vantor::ui {

class ChatUIComponent;

// Builds the overlays under root and connects them to chat's presenters; bubble is the sliced
// picture of the panels (null: plain boxes). Answers the "Overlays" node.
engine::Node& BuildChatOverlays(engine::Node& root, ChatUIComponent& chat, const ChatCellStyle& style,
                                const engine::SpritePtr& bubble);

}  // namespace vantor::ui
