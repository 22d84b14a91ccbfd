#pragma once
// What every screen and panel is built with: the engine, the sprite lookup of the app's atlases
// and the font manager that switches texts to the language's font. The game screen's builder
// passes it to each screen's Build function; screens never reach up to the app's root for these.
#include <functional>
#include <string>

#include "engine/frame/Engine.h"
#include "engine/resource/Sprite.h"
#include "game/ui/shell/TabUIType.h"

namespace Manager { class FontManager; }

namespace vantor::ui {

struct ScreenContext {
  engine::Engine& engine;
  std::function<engine::SpritePtr(const std::string&)> sprites;
  Manager::FontManager* fonts = nullptr;
  // Switches the game screen to a tab (what a tab button does); a no-op until the shell sets it.
  std::function<void(TabUIType)> switchTab = [](TabUIType) {};
  // Starts decoding a picture by name ahead of its first drawing (the atlases'); none: nothing is.
  std::function<void(const std::string&)> prefetchPicture;
};

}  // namespace vantor::ui
