#pragma once
// The speaker-name cell above a turn: the speaker's picture (from SourceList) and name, 100 high.
#include <functional>
#include <string>

#include "engine/resource/Sprite.h"
#include "game/story/ChatCellView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace vantor::ui {

class ThumbnailCell : public ChatCellView {
 public:
  using SpriteLookup = std::function<engine::SpritePtr(const std::string&)>;
  static constexpr float kHeight = 100;

  engine::ui::Image* thumbnailImage = nullptr;  // in the cell's subtree
  engine::ui::Text* text = nullptr;             // in the cell's subtree
  bool showsSpeaker = true;  // false: the picture stays hidden (the player's own turn)

  void SetSpriteLookup(SpriteLookup lookup) { sprites_ = std::move(lookup); }

  // Stores the owner and clears the picture.
  void Initialize(ChatUIComponent* component) override;
  void SetData(int index, float& height) override;

 private:
  SpriteLookup sprites_;
};

}  // namespace vantor::ui
