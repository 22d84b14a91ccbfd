#pragma once
// Components that apply the current font themselves, to texts the font manager's search of the
// interface roots does not reach (popup templates waiting in their pools, say).
namespace Manager {

class FontManager;

class IChangeFont {
 public:
  virtual ~IChangeFont() = default;
  virtual void ChangeFont(FontManager&) = 0;
};

}  // namespace Manager
