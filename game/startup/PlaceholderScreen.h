#pragma once
// The first screen of the window until the title screen exists: a background and one line of
// text, drawn on the reference canvas scaled into the window with its aspect kept.
#include <string>

#include "engine/frame/Engine.h"

namespace vantor {

class PlaceholderScreen {
 public:
  PlaceholderScreen(engine::Engine& engine, std::string line);
  ~PlaceholderScreen();
  PlaceholderScreen(const PlaceholderScreen&) = delete;
  PlaceholderScreen& operator=(const PlaceholderScreen&) = delete;

 private:
  void Draw();

  engine::Engine& engine_;
  std::string line_;
  engine::Engine::HandlerId drawHandler_ = 0;
  engine::TextureId text_ = engine::kNoTexture;
  int textWidth_ = 0;
  int textHeight_ = 0;
  int textForHeight_ = 0;  // the output height the texture was made for
};

}  // namespace vantor
