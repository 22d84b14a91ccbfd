#include "game/story/ThumbnailCell.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/StringTable.h"
#include "game/tables/ChatData.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui {

void ThumbnailCell::Initialize(ChatUIComponent* component) {
  ChatCellView::Initialize(component);
  if (thumbnailImage) thumbnailImage->SetSprite(nullptr);
}

void ThumbnailCell::SetData(int index, float& height) {
  id = index;
  height = kHeight;
  const ChatData* r = DataBaseManager::Ins().GetChatData(index);
  if (!r) return;
  const std::string picture = DataBaseManager::Ins().GetSourceList(r->thumbnail).Image;
  if (!picture.empty() && thumbnailImage && sprites_) thumbnailImage->SetSprite(sprites_(picture));
  const std::string name = Manager::StringTable().Lang(r->nameCode).content;
  if (!name.empty() && text) text->SetText(name);
}

}  // namespace vantor::ui
