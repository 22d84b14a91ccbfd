#pragma once
// A picture in the chat (an image or an artifact): the record's chat text names the picture, found
// through the sprite atlases; a landscape picture is shown imageMaxWidth wide, any other
// imageMaxHeight high, a missing one as a 100 x 100 square.
#include <functional>
#include <string>

#include "engine/node/Geometry.h"
#include "engine/resource/Sprite.h"
#include "game/story/ChatCellView.h"

namespace engine {
class Node;
}

namespace vantor::ui {

class ImageCell : public ChatCellView {
 public:
  using SpriteLookup = std::function<engine::SpritePtr(const std::string&)>;

  float imageMaxHeight = 600;
  float imageMaxWidth = 600;
  float contentPaddingHeight = 24;
  engine::Node* button = nullptr;  // the node whose picture shows the image (a child of the cell)
  std::string m_filePath;          // the path format used by the last SetData

  virtual std::string ImagePath() const { return "Images/{0}"; }
  virtual std::string ArtifactPath() const { return "Artifacts/{0}"; }

  // Where pictures are found by path (the atlases); none: every picture is missing.
  void SetSpriteLookup(SpriteLookup lookup) { sprites_ = std::move(lookup); }

  void SetData(int index, float& height) override;

  // The shown size of a w x h picture (w or h 0: missing).
  static engine::Vec2 FitSize(float w, float h, float maxWidth, float maxHeight);

 private:
  SpriteLookup sprites_;
};

}  // namespace vantor::ui
