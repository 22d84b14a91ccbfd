#include "game/story/FocusedChatPopoverUIComponent.h"

#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/StringTable.h"
#include "game/story/ChatText.h"
#include "game/story/ScriptValue.h"
#include "game/story/TagManager.h"
#include "game/tables/ChatData.h"
#include "game/localisation/SpriteAtlas.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui {

void FocusedChatPopoverUIComponent::Activate(int index, bool snapToBottomOnInactive) {
  SnapToBottomOnInactive = snapToBottomOnInactive;
  if (const ChatData* r = DataBaseManager::Ins().GetChatData(index)) {
    ShowPortrait(*r);
    ShowText(index, *r);
  }
  Show(index);
}

void FocusedChatPopoverUIComponent::ShowPortrait(const ChatData& r) {
  engine::ui::Image* portrait = profileImage.Get();
  if (!portrait) return;
  if (r.command1 == static_cast<int>(TagManager::Table::Tag::Command::Param)) {
    const std::optional<int> n = ScriptValue::Int(r.value1);
    if (n) {
      const std::string path = DataBaseManager::Ins().GetSourceList(*n).Image;
      portrait->SetSprite(sprites_ && !path.empty() ? sprites_(Manager::SpriteAtlas::SpriteNameOf(path)) : nullptr);
    } else {
      // A portrait number that is no number: the portrait stays as it was.
      engine::Log::Warning("Focused dialog ", r.num, ": the portrait \"", r.value1, "\" is not a source number");
    }
  }
  const engine::SpritePtr& sprite = portrait->GetSprite();
  portrait->GetNode().SetActive(sprite != nullptr);
  if (sprite && sprite->height > 0) portrait->Transform().SetSizeDelta(PortraitSize(sprite->width, sprite->height));
}

void FocusedChatPopoverUIComponent::ShowText(int index, const ChatData& r) {
  const std::string speaker = ChatText::Speaker(r);
  engine::ui::Text* name = speakerName.Get();
  if (name) name->SetText(speaker);
  if (engine::Node* tag = speakerTag.Get()) {
    tag->SetActive(!speaker.empty());
    if (name && !speaker.empty())
      tag->Transform().SetSizeDelta({name->PreferredWidth() + 2 * speakerTagPadding, tag->Transform().SizeDelta().y});
  }
  engine::ui::Text* words = text.Get();
  if (!words) return;
  // The text as stored: the focused bubble shows no line-break preparation.
  words->SetText(Manager::StringTable().ChatLang(index).content);
  // Wrapped at textMaxWidth. The box stays that wide even when the unwrapped text would be wider,
  // so a long line wraps inside the screen instead of widening the bubble past it.
  words->Transform().SetSizeDelta({textMaxWidth, 0});
  const engine::Vec2 size{textMaxWidth, words->PreferredHeight()};
  words->Transform().SetSizeDelta(size);
  if (engine::ui::Image* bubble = chatBackground.Get()) bubble->Transform().SetSizeDelta(size + textPadding);
}

engine::Vec2 FocusedChatPopoverUIComponent::PortraitSize(float w, float h) const {
  if (h <= 0) return {0, imageFixedHeight};
  return {imageFixedHeight * w / h, imageFixedHeight};
}

}  // namespace vantor::ui
