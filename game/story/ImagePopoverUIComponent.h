#pragma once
// The forced picture: the picture named by the record's chat text across the overlay's width.
// Without a picture of that name it stays hidden (the record still becomes a picture cell).
#include <functional>
#include <optional>
#include <string>

#include "engine/node/Geometry.h"
#include "game/story/PopoverUIComponent.h"

namespace vantor::ui {

class ImagePopoverUIComponent : public PopoverUIComponent {
 public:
  // The pixel size of the picture of that name; none when there is no such picture.
  using PictureLookup = std::function<std::optional<engine::Vec2>(const std::string&)>;
  void SetPictureLookup(PictureLookup lookup) { lookup_ = std::move(lookup); }
  // The overlay's own width and height.
  engine::Vec2 rectSize{1080, 1920};

  void Activate(int index, bool snapToBottomOnInactive) override;

  // The picture's shown size for a picture of w x h: the overlay's width, the height in the
  // picture's proportion.
  engine::Vec2 ContentSize(float w, float h) const;
  engine::Vec2 LastContentSize() const { return lastSize_; }

 private:
  PictureLookup lookup_;
  engine::Vec2 lastSize_{0, 0};
};

}  // namespace vantor::ui
