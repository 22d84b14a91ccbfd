#include "game/story/ImagePopoverUIComponent.h"

#include "game/localisation/StringTable.h"

namespace vantor::ui {

void ImagePopoverUIComponent::Activate(int index, bool snapToBottomOnInactive) {
  SnapToBottomOnInactive = snapToBottomOnInactive;
  std::string name = Manager::StringTable().ChatLang(index).content;
  std::optional<engine::Vec2> size = lookup_ ? lookup_(name) : std::nullopt;
  if (!size) return;
  lastSize_ = ContentSize(size->x, size->y);
  Show(index);
}

engine::Vec2 ImagePopoverUIComponent::ContentSize(float w, float h) const {
  if (w <= 0) return {rectSize.x, 0};
  return {rectSize.x, rectSize.y * h / w};
}

}  // namespace vantor::ui
