#include "game/localisation/FontManager.h"

#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "game/localisation/IChangeFont.h"
#include "game/localisation/StringTable.h"

namespace Manager {

using vantor::data::Languages;

std::string FontManager::FontNameOf(Languages language) {
  switch (language) {
    case Languages::KOR: case Languages::ENG: case Languages::CNT: case Languages::PRT:
    case Languages::GER: case Languages::FRE: case Languages::RUS: case Languages::IDN:
      return kDefaultFontName;
    case Languages::JPN: return "Boku2-Bold";
    case Languages::THA: return "NotoSansThai-Bold";
    case Languages::VNM: return "RobotoCondensed-Regular";
    case Languages::TUR: return "OpenSans-Regular";
    default: return kDefaultFontName;
  }
}

void FontManager::AddSceneRoot(engine::Node& root) { sceneRoots_.push_back(root.GetHandle()); }

void FontManager::ChangeAllFonts() {
  const std::string fontName = FontNameOf(StringTable::CurrentLanguage());
  if (fontName == _currentFontName) return;
  _currentFontName = fontName;
  for (const char* tag : {"MainCanvas", "SubCanvas", "ObjectPool"}) {
    engine::Node* found = nullptr;
    for (const engine::NodeHandle& handle : sceneRoots_) {
      engine::Node* root = handle.Get();
      if (root && (found = root->FindWithTag(tag))) break;
    }
    if (found) ChangeFont(found);
  }
}

void FontManager::ChangeFont(engine::Node* myRoot) {
  if (!myRoot) return;
  ChangeTextFont(myRoot);
  for (IChangeFont* component : myRoot->GetComponentsInChildren<IChangeFont>(true)) component->ChangeFont(*this);
}

void FontManager::ChangeTextFont(engine::Node* myRoot) {
  if (!myRoot) return;
  const std::optional<std::string> font = GetFont(_currentFontName);
  if (!font) return;
  for (engine::ui::Text* text : myRoot->GetComponentsInChildren<engine::ui::Text>(true)) {
    if (text->GetNode().CompareTag("NotUpdate")) continue;
    text->SetFontName(*font);
  }
}

std::optional<std::string> FontManager::GetFont(const std::string& fontName) {
  auto it = _fontContainer.find(fontName);
  if (it != _fontContainer.end()) return it->second;
  std::optional<std::string> loaded;
  // A name the manifest cannot place falls back to the default font: that is "not found".
  if (engine::text::TextSystem::Instance().ResolvedFontName(fontName) == fontName) loaded = fontName;
  _fontContainer.emplace(fontName, loaded);
  return loaded;
}

}  // namespace Manager
