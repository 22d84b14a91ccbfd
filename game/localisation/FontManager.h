#pragma once
// The font of each language, and applying the current one to the whole interface.
//
// The scene's interface roots are found by tag ("MainCanvas", "SubCanvas", "ObjectPool") under
// the scene roots the app registers (each canvas's root, the pool's root). Text elements tagged
// "NotUpdate" keep the font they were authored with. One instance, owned by the app's root.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/node/Node.h"
#include "game/localisation/Languages.h"

namespace Manager {

class FontManager {
 public:
  static constexpr const char* kDefaultFontName = "NotoSansKR-Medium";

  // The font name of a language ("NotoSansKR-Medium" for any language without its own).
  static std::string FontNameOf(vantor::data::Languages language);
  // The BCP 47 tag of a language ("th", "ja", "zh-Hant"), which the texts break lines by.
  static std::string LocaleOf(vantor::data::Languages language);

  // Where ChangeAllFonts looks for the tagged roots; a destroyed root is skipped.
  void AddSceneRoot(engine::Node& root);

  // Applies the current language's font and locale everywhere, unless both are in use already.
  void ChangeAllFonts();
  // Applies the current font to one subtree: its text elements, then every IChangeFont in it.
  void ChangeFont(engine::Node* myRoot);
  // Applies the current font and the language's locale to the text elements of one subtree (not
  // those tagged "NotUpdate").
  void ChangeTextFont(engine::Node* myRoot);

  const std::string& CurrentFontName() const { return _currentFontName; }
  // The loaded font of that name, or nothing when it cannot be found (then texts keep theirs).
  std::optional<std::string> GetFont(const std::string& fontName);

 private:
  std::string _currentFontName = kDefaultFontName;
  std::string _currentLocale;
  std::map<std::string, std::optional<std::string>> _fontContainer;
  std::vector<engine::NodeHandle> sceneRoots_;
};

}  // namespace Manager
