#include "game/story/ThumbnailCell.h"

#include "engine/node/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/StringTable.h"
#include "game/tables/ChatData.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui {

void ThumbnailCell::Initialize(ChatUIComponent* component) {
  ChatCellView::Initialize(component);
  if (thumbnailImage) {
    thumbnailImage->SetSprite(nullptr);
    thumbnailImage->GetNode().SetActive(false);  // no picture: no empty box
  }
  // A reused cell must not keep the last speaker's name when this one has none in the language.
  if (text) text->SetText("");
}

void ThumbnailCell::SetData(int index, float& height) {
  id = index;
  height = kHeight;
  const ChatData* r = DataBaseManager::Ins().GetChatData(index);
  if (!r) return;
  const std::string picture = DataBaseManager::Ins().GetSourceList(r->thumbnail).Image;
  if (!picture.empty() && thumbnailImage && sprites_) {
    engine::SpritePtr sprite = sprites_(picture);
    thumbnailImage->SetSprite(sprite);
    thumbnailImage->GetNode().SetActive(sprite != nullptr && showsSpeaker);
  }
  const std::string name = Manager::StringTable().Lang(r->nameCode).content;
  if (!name.empty() && text) text->SetText(name);
}

}  // namespace vantor::ui
