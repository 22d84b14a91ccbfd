#pragma once
// Implemented by interface components that apply fonts themselves (the popup utilities re-font
// their templates, which lie outside the searched subtrees).

namespace Manager {

class FontManager;

class IChangeFont {
 public:
  virtual ~IChangeFont() = default;
  virtual void ChangeFont(FontManager& fontManager) = 0;
};

}  // namespace Manager
