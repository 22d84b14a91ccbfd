/*
 * Opens the overlay with a record's picture, sized from the sprite or, failing that, from the size
 * lookup; when neither knows the picture, Activate returns without calling Show.
 */
#include "game/story/ImagePopoverUIComponent.h"

#include "engine/node/Node.h"
#include "engine/ui/Image.h"
#include "game/localisation/StringTable.h"

namespace vantor::ui {

void ImagePopoverUIComponent::Initialize(ChatUIComponent* sender) {
  if (engine::ui::Image* content = contentImage.Get()) content->SetPreserveAspect(true);
  _chatUIComponent = sender;
  Hide();
}

void ImagePopoverUIComponent::Activate(int index, bool snapToBottomOnInactive) {
  SnapToBottomOnInactive = snapToBottomOnInactive;
  const std::string name = Manager::StringTable().ChatLang(index).content;
  engine::SpritePtr sprite = sprites_ && !name.empty() ? sprites_(name) : nullptr;
  std::optional<engine::Vec2> size;
  // The size lookup is asked only when no sprite was found, so a presenter that knows sizes alone
  // still opens.
  if (sprite) {
    size = engine::Vec2{sprite->width, sprite->height};
  } else if (lookup_) {
    size = lookup_(name);
  }
  engine::ui::Image* content = contentImage.Get();
  // Set even when null and before the early return, so the picture of an earlier record does not
  // linger.
  if (content) content->SetSprite(sprite);
  if (!size) return;
  // The overlay's drawn rectangle when it has one (it stretches over the chat).
  if (view_ && view_->Transform().Size().x > 0) rectSize = view_->Transform().Size();
  lastSize_ = ContentSize(size->x, size->y);
  if (content) content->Transform().SetSizeDelta(lastSize_);
  Show(index);
}

engine::Vec2 ImagePopoverUIComponent::ContentSize(float w, float h) const {
  if (w <= 0) return {rectSize.x, 0};
  return {rectSize.x, rectSize.y * h / w};
}

}  // namespace vantor::ui
