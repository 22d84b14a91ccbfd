#pragma once
// The chat cell templates of the game's look: made once at boot from the chat's style, they
// register themselves as TemplateManager::Ins() for every chat view that follows.
#include <memory>

#include "engine/platform/RenderDevice.h"
#include "game/story/TemplateManager.h"
#include "game/story/ChatCellStyle.h"

namespace vantor::ui {

// A rounded white rectangle, sliced with 40-pixel borders, tinted per bubble.
engine::SpritePtr MakeBubble(engine::RenderDevice& device);

// The templates for style; device makes the bubble texture (null: plain boxes). The caller owns
// the manager and keeps it for as long as chat cells are made.
std::unique_ptr<TemplateManager> MakeChatCellTemplates(const ChatCellStyle& style, engine::RenderDevice* device);

}  // namespace vantor::ui
