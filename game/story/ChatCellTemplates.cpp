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

// The tail of a group's first bubble, pointing left (mirrored for the right): a square that
// covers the bubble's rounded top corner and, outside it, a point under a concave curve from the
// top edge down to the bubble's side. White, tinted by the bubble's colour.
engine::SpritePtr MakeTail(engine::RenderDevice& device, bool pointsLeft) {
  constexpr int kPoint = 22;              // how far the point reaches past the bubble
  constexpr int kCorner = 40;             // the bubble's corner it squares (its slice border)
  constexpr int kWidth = kPoint + kCorner;
  constexpr int kHeight = kCorner;
  constexpr float kCurveHeight = 30;
  constexpr int kSamples = 4;
  std::vector<uint8_t> rgba(static_cast<size_t>(kWidth * kHeight * 4), 0);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      int inside = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float px = static_cast<float>(x) + (sx + 0.5f) / kSamples;
          const float py = static_cast<float>(y) + (sy + 0.5f) / kSamples;
          const float u = pointsLeft ? px : kWidth - px;  // distance from the point's side
          bool in;
          if (u >= kPoint) {
            in = true;
          } else {
            const float ex = u / kPoint, ey = (py - kCurveHeight) / kCurveHeight;
            in = py < kCurveHeight && ex * ex + ey * ey >= 1;
          }
          inside += in ? 1 : 0;
        }
      }
      uint8_t* p = &rgba[static_cast<size_t>((y * kWidth + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(inside * 255 / (kSamples * kSamples));
    }
  }
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = pointsLeft ? "chat_tail_left" : "chat_tail_right";
  sprite->texture = device.CreateTexture(kWidth, kHeight, rgba.data());
  sprite->source = {0, 0, kWidth, kHeight};
  sprite->width = kWidth;
  sprite->height = kHeight;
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
  dialog.avatarColumn = style.avatarSize + style.avatarGap;
  dialog.document = style.document;
  dialog.documentRule = style.documentRule;
  NormalDialogTemplate system = dialog;
  system.avatarColumn = 0;
  if (device) {
    dialog.tailLeft = MakeTail(*device, true);
    dialog.tailRight = MakeTail(*device, false);
  }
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
  image.avatarColumn = dialog.avatarColumn;
  ThumbnailTemplate thumbnail;
  thumbnail.nameFontSize = style.nameFontSize;
  thumbnail.nameWidth = style.bubbleTextWidth;
  thumbnail.nameInk = style.nameInk;
  thumbnail.thumbnailSize = style.avatarSize;
  thumbnail.avatarGap = style.avatarGap;
  thumbnail.sideMargin = style.sideMargin;
  SelectTemplate select;
  select.maxTextWidth = style.buttonTextWidth;
  // The label is centred; the cost badge and a breathing space are kept free on both sides.
  select.textPadding = {2 * (style.buttonPadding + style.badgeWidth + style.badgeGap), 2 * style.buttonPadding};
  select.badgeWidth = style.badgeWidth;
  select.badgeInset = style.buttonPadding / 2;
  select.contentPaddingHeight = 2 * style.buttonSpacing;
  select.fontSize = style.fontSize;
  // The badge's pill has a fixed width: its amount keeps its size whatever the text size.
  select.badgeFontSize = style.nameFontSize / style.textScale - 2;
  select.button = style.button;
  select.ink = style.nameInk;
  select.badgeBacking = style.badgeBacking;
  select.badgeInk = style.badgeInk;
  return std::make_unique<TemplateManager>(bubble, dialog, system, image, thumbnail, select);
}

}  // namespace vantor::ui
