#pragma once
// What the player sees of the stand-in ad network: the full-screen advertisement (a generated
// picture, the word "Advertisement", the countdown, the close control "AdCloseButton") and the
// banner strip at the bottom of the window ("AdBanner"). It draws LocalAdNetwork's state and
// sends taps on the close control back to it; the network works the same without it.
// Built by the plugin manager under the app's overlay root, which is drawn above everything.
#include <functional>
#include <string>

#include "engine/node/Component.h"
#include "engine/node/Node.h"
#include "engine/resource/Sprite.h"

namespace engine::ui { class Image; class Text; }

namespace vantor::plugin {

class LocalAdNetwork;

class LocalAdScreen : public engine::Component {
 public:
  using SpriteLookup = std::function<engine::SpritePtr(const std::string&)>;

  // Builds the screen as the last child of parent; network must outlive the screen.
  static LocalAdScreen& Build(engine::Node& parent, LocalAdNetwork& network, SpriteLookup sprites,
                              float bannerCanvasHeight);

  // Draws the network's current state.
  void Refresh();

 private:
  LocalAdNetwork* network_ = nullptr;
  SpriteLookup sprites_;
  engine::Node* ad_ = nullptr;
  engine::Node* banner_ = nullptr;
  engine::Node* close_ = nullptr;
  engine::ui::Image* picture_ = nullptr;
  engine::ui::Text* countdown_ = nullptr;
  std::string shownPicture_;
};

}  // namespace vantor::plugin
