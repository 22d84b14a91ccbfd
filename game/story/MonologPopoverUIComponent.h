#pragma once
// The inner monologue: a panel with the speaker's thumbnail and the text. With a thumbnail the
// text sits below it (upper centre); without one it fills the panel's middle (middle left). The
// panel grows with the text; while it shows, the panel and the thumbnail pulse (animateOnActive).
// Closing it stops the pulse and always re-lays the chat out at its end.
//
// The pulse is one endless sequence on the current TweenManager. Each loop sets both scales to 1,
// then the panel scales up to animationScaleFactor over kPulseMoveSeconds while the thumbnail does
// the same kPulseLagSeconds later; once both are up, the panel goes back to 1 the same way and the
// thumbnail follows kPulseLagSeconds later. All moves ease in and out (cubic). A loop therefore
// lasts 2 x (kPulseMoveSeconds + kPulseLagSeconds).
//
// The drawn parts are handles given by the overlay's builder (ChatOverlays); without them the
// presenter still opens and closes.
#include <functional>
#include <string>

#include "engine/node/Component.h"
#include "engine/node/Geometry.h"
#include "engine/node/Node.h"
#include "engine/resource/Sprite.h"
#include "engine/tween/Tween.h"
#include "game/story/PopoverUIComponent.h"

struct ChatData;

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace vantor::ui {

class MonologPopoverUIComponent : public PopoverUIComponent {
 public:
  // Finds a sprite by its name (the last piece of an image path); null when there is none.
  using SpriteLookup = std::function<engine::SpritePtr(const std::string&)>;

  static constexpr double kPulseMoveSeconds = 0.5;
  static constexpr double kPulseLagSeconds = 0.25;

  bool animateOnActive = false;
  bool resizeElementsOnActive = true;
  float animationScaleFactor = 1.05f;
  engine::Vec2 defaultTextRectSize{700, 400};
  float contentSpace = 100;
  engine::Vec2 contentPadding{100, 100};
  // From the panel's top edge to the words when the speaker's picture stands above them.
  float thumbnailBlock = 450;

  engine::NodeHandle backgroundImageRectTransform;            // the panel
  engine::ComponentHandle<engine::ui::Image> thumbnailImage;  // the speaker's picture
  engine::ComponentHandle<engine::ui::Text> text;             // the words

  ~MonologPopoverUIComponent() override;

  void SetSpriteLookup(SpriteLookup lookup) { sprites_ = std::move(lookup); }

  void Activate(int index) override;
  void Inactivate() override;

  // The panel's size for a text of preferred height ph: the default text width plus padding
  // wide, and as high as the words (below the picture when there is one) plus padding, so the
  // card fits its text.
  engine::Vec2 PanelSize(float preferredHeight, bool withThumbnail) const;
  // From the panel's top edge to the top of the words.
  float TextTop(bool withThumbnail) const { return withThumbnail ? thumbnailBlock : contentPadding.y / 2; }

  // The running pulse (null when none runs).
  engine::tween::Tween* PulseSequence() const { return _animationSequence.Get(); }
  void StartPulse();
  // Stops the pulse and puts the panel and the thumbnail back at scale 1.
  void StopPulse();

 private:
  bool hasThumbnail_ = false;  // the last record's picture shows
  void ShowThumbnail(const ChatData& record);
  void ShowText(const ChatData& record);

  SpriteLookup sprites_;
  engine::tween::TweenHandle _animationSequence;
};

}  // namespace vantor::ui
