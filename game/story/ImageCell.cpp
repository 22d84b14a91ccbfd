/*
 * Fills a picture cell and reports the height the list has to reserve: the record's type picks the
 * path format, the chat text completes it, and the proportions of the picture found set the size.
 */
#include "game/story/ImageCell.h"

#include "engine/core/Format.h"
#include "engine/node/Node.h"
#include "engine/ui/Image.h"
#include "game/localisation/StringTable.h"
#include "game/story/TagManager.h"
#include "game/tables/ChatData.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui {

engine::Vec2 ImageCell::FitSize(float w, float h, float maxWidth, float maxHeight) {
  if (w <= 0 || h <= 0) return {100, 100};
  // With limits of 600, 1200 x 800 becomes 600 x 400 and 800 x 1200 becomes 400 x 600; a square
  // takes the height limit.
  if (w > h) return {maxWidth, h / w * maxWidth};
  return {w / h * maxHeight, maxHeight};
}

void ImageCell::SetData(int index, float& height) {
  id = index;
  height = 0;
  const ChatData* r = DataBaseManager::Ins().GetChatData(index);
  // An unknown record leaves the height at 0.
  if (!r) return;
  using NodeType = TagManager::Table::Tag::NodeType;
  m_filePath = r->type == static_cast<int>(NodeType::Artifact) ? ArtifactPath() : ImagePath();
  const std::string path = engine::Format(m_filePath, Manager::StringTable().ChatLang(index).content);
  engine::SpritePtr sprite = sprites_ ? sprites_(path) : nullptr;
  const engine::Vec2 size =
      sprite ? FitSize(sprite->width, sprite->height, imageMaxWidth, imageMaxHeight) : FitSize(0, 0, 0, 0);
  if (button) {
    if (auto* image = button->GetComponent<engine::ui::Image>()) image->SetSprite(sprite);
    button->Transform().SetSizeDelta(size);
  }
  height = size.y + contentPaddingHeight;
}

}  // namespace vantor::ui
