#pragma once
// The forced picture: the picture named by the record's chat text across the overlay's width.
// Without a picture of that name it stays hidden (the record still becomes a picture cell).
//
// The picture comes from the sprite lookup; a presenter without one (the headless chat) can be
// given the pictures' sizes alone. The content picture is a handle given by the overlay's
// builder (ChatOverlays); it keeps its picture's aspect inside its rectangle.
#include <functional>
#include <optional>
#include <string>

#include "engine/node/Component.h"
#include "engine/node/Geometry.h"
#include "engine/resource/Sprite.h"
#include "game/story/PopoverUIComponent.h"

namespace engine::ui {
class Image;
}

namespace vantor::ui {

class ImagePopoverUIComponent : public PopoverUIComponent {
 public:
  // The pixel size of the picture of that name; none when there is no such picture.
  using PictureLookup = std::function<std::optional<engine::Vec2>(const std::string&)>;
  void SetPictureLookup(PictureLookup lookup) { lookup_ = std::move(lookup); }
  // The picture of that name; null when there is none. Takes precedence over the size lookup.
  using SpriteLookup = std::function<engine::SpritePtr(const std::string&)>;
  void SetSpriteLookup(SpriteLookup lookup) { sprites_ = std::move(lookup); }
  // The overlay's own width and height when it has no drawn rectangle.
  engine::Vec2 rectSize{1080, 1920};

  engine::ComponentHandle<engine::ui::Image> contentImage;

  // The content picture keeps its aspect; the owner; hidden.
  void Initialize(ChatUIComponent* sender) override;
  void Activate(int index, bool snapToBottomOnInactive) override;

  // The picture's shown size for a picture of w x h: the overlay's width, the height in the
  // picture's proportion.
  engine::Vec2 ContentSize(float w, float h) const;
  engine::Vec2 LastContentSize() const { return lastSize_; }

 private:
  PictureLookup lookup_;
  SpriteLookup sprites_;
  engine::Vec2 lastSize_{0, 0};
};

}  // namespace vantor::ui
