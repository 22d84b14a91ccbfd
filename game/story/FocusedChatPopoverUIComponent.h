#pragma once
// The enlarged speech bubble with a large portrait, shown before a focused dialog becomes a cell.
// The portrait is the picture a Param command in the record's first slot names (a source
// number); a record without one keeps the portrait shown last. The portrait is imageFixedHeight
// high and keeps its picture's proportions; the bubble is the text's size plus textPadding.
//
// The drawn parts are given by the overlay's builder (ChatOverlays) as handles, so a presenter
// that outlives its nodes only stops drawing; without them it still opens and closes.
#include <functional>
#include <string>

#include "engine/node/Component.h"
#include "engine/node/Geometry.h"
#include "engine/node/Node.h"
#include "engine/resource/Sprite.h"
#include "game/story/PopoverUIComponent.h"

struct ChatData;

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace vantor::ui {

class FocusedChatPopoverUIComponent : public PopoverUIComponent {
 public:
  // Finds a sprite by its name (the last piece of an image path); null when there is none.
  using SpriteLookup = std::function<engine::SpritePtr(const std::string&)>;

  float imageFixedHeight = 1080;
  float contentPadding = 80;
  float textMaxWidth = 980;
  engine::Vec2 textPadding{100, 100};

  engine::ComponentHandle<engine::ui::Image> profileImage;    // the portrait
  engine::ComponentHandle<engine::ui::Image> chatBackground;  // the bubble
  engine::ComponentHandle<engine::ui::Text> text;             // the words, inside the bubble
  engine::NodeHandle speakerTag;                             // the name's tag on the bubble's edge
  engine::ComponentHandle<engine::ui::Text> speakerName;      // the speaker's name, in the tag
  float speakerTagPadding = 36;                               // beside the name, each side

  void SetSpriteLookup(SpriteLookup lookup) { sprites_ = std::move(lookup); }

  void Activate(int index, bool snapToBottomOnInactive) override;

  // The portrait's size for a picture of w x h: (imageFixedHeight x w / h, imageFixedHeight).
  engine::Vec2 PortraitSize(float w, float h) const;

 private:
  void ShowPortrait(const ChatData& record);
  void ShowText(int index, const ChatData& record);

  SpriteLookup sprites_;
};

}  // namespace vantor::ui
