#include "game/story/ChatCellTemplates.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vantor::ui {

engine::SpritePtr MakeBubble(engine::RenderDevice& device) {
  constexpr int kSize = 100;
  constexpr float kRadius = 38;
  std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize * 4), 0);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      const float cx = std::clamp(px, kRadius, kSize - kRadius);
      const float cy = std::clamp(py, kRadius, kSize - kRadius);
      const float outside = std::hypot(px - cx, py - cy) - kRadius;
      uint8_t* p = &rgba[static_cast<size_t>((y * kSize + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::clamp(0.5f - outside, 0.0f, 1.0f) * 255);
    }
  }
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "chat_bubble";
  sprite->texture = device.CreateTexture(kSize, kSize, rgba.data());
  sprite->source = {0, 0, kSize, kSize};
  sprite->width = sprite->height = kSize;
  sprite->border = {40, 40, 40, 40};
  return sprite;
}

std::unique_ptr<TemplateManager> MakeChatCellTemplates(const ChatCellStyle& style, engine::RenderDevice* device) {
  engine::SpritePtr bubble = device ? MakeBubble(*device) : nullptr;
  NormalDialogTemplate dialog;
  dialog.maxWidth = style.bubbleTextWidth;
  dialog.textPadding = {2 * style.bubblePadding, 2 * style.bubblePadding};
  dialog.fontSize = style.fontSize;
  dialog.sideMargin = style.sideMargin;
  dialog.ink = style.ink;
  dialog.bubble = style.otherBubble;
  dialog.ownBubble = style.ownBubble;
  NormalDialogTemplate system = dialog;
  system.maxWidth = style.systemTextWidth;
  system.textPadding = {4 * style.systemPadding, 2 * style.systemPadding};
  system.fontSize = style.fontSize * 0.85f;
  system.bubble = system.ownBubble = style.systemPill;
  system.ink = style.nameInk;
  ImageTemplate image;
  image.imageMaxWidth = style.imageMaxWidth;
  image.imageMaxHeight = style.imageMaxHeight;
  image.contentPaddingHeight = style.contentPaddingHeight;
  image.sideMargin = style.sideMargin;
  ThumbnailTemplate thumbnail;
  thumbnail.nameFontSize = style.nameFontSize;
  thumbnail.nameWidth = style.bubbleTextWidth;
  thumbnail.sideMargin = style.sideMargin + 12;
  thumbnail.nameInk = style.nameInk;
  SelectTemplate select;
  select.maxTextWidth = style.buttonTextWidth;
  select.textPadding = {2 * style.buttonPadding + 200, 2 * style.buttonPadding};  // room for the cost badge each side
  select.contentPaddingHeight = 2 * style.buttonSpacing;
  select.fontSize = style.fontSize;
  select.badgeFontSize = style.nameFontSize;
  select.button = style.button;
  select.ink = style.nameInk;
  return std::make_unique<TemplateManager>(bubble, dialog, system, image, thumbnail, select);
}

}  // namespace vantor::ui
