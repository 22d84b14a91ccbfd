/*
 * Picks a font and a locale for the current language and applies them to the texts under the
 * scene's tagged nodes. ChangeAllFonts compares the pair with the last one applied and either
 * returns, sets locales alone, or runs ChangeFont on each tagged node it finds. ChangeTextFont
 * does the text part of that and gets its font through GetFont, which remembers each answer. Texts
 * tagged NotUpdate are passed over here.
 */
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

std::string FontManager::LocaleOf(Languages language) {
  switch (language) {
    case Languages::KOR: return "ko";
    case Languages::ENG: return "en";
    case Languages::JPN: return "ja";
    // The two written forms of Chinese need script tags, since zh alone does not tell them apart.
    case Languages::CNT: return "zh-Hant";
    case Languages::PRT: return "pt";
    case Languages::GER: return "de";
    case Languages::FRE: return "fr";
    case Languages::RUS: return "ru";
    case Languages::ESP: return "es";
    case Languages::IDN: return "id";
    case Languages::THA: return "th";
    case Languages::VNM: return "vi";
    case Languages::TUR: return "tr";
    case Languages::CNS: return "zh-Hans";
    default: return {};
  }
}

void FontManager::AddSceneRoot(engine::Node& root) { sceneRoots_.push_back(root.GetHandle()); }

void FontManager::ChangeAllFonts() {
  const std::string fontName = FontNameOf(StringTable::CurrentLanguage());
  const std::string locale = LocaleOf(StringTable::CurrentLanguage());
  if (fontName == _currentFontName && locale == _currentLocale) return;
  // The same font in another language: only the texts' line breaking changes.
  const bool localeOnly = fontName == _currentFontName;
  // Set before the loop, as ChangeTextFont reads the font name from here.
  _currentFontName = fontName;
  _currentLocale = locale;
  for (const char* tag : {"MainCanvas", "SubCanvas", "ObjectPool"}) {
    engine::Node* found = nullptr;
    for (const engine::NodeHandle& handle : sceneRoots_) {
      engine::Node* root = handle.Get();
      // The first root that holds the tag wins; roots whose node is gone are skipped.
      if (root && (found = root->FindWithTag(tag))) break;
    }
    if (!found) continue;
    if (localeOnly) {
      // From KOR to ENG the font stays and the locale goes from ko to en, so IChangeFont
      // components are not called.
      for (engine::ui::Text* text : found->GetComponentsInChildren<engine::ui::Text>(true))
        if (!text->GetNode().CompareTag("NotUpdate")) text->SetLocale(locale);
    } else {
      ChangeFont(found);
    }
  }
}

void FontManager::ChangeFont(engine::Node* myRoot) {
  if (!myRoot) return;
  ChangeTextFont(myRoot);
  // Called after the texts, so what a component sets itself comes last.
  for (IChangeFont* component : myRoot->GetComponentsInChildren<IChangeFont>(true)) component->ChangeFont(*this);
}

void FontManager::ChangeTextFont(engine::Node* myRoot) {
  if (!myRoot) return;
  const std::optional<std::string> font = GetFont(_currentFontName);
  const std::string locale = LocaleOf(StringTable::CurrentLanguage());
  for (engine::ui::Text* text : myRoot->GetComponentsInChildren<engine::ui::Text>(true)) {
    if (text->GetNode().CompareTag("NotUpdate")) continue;
    // Without a font the text keeps its old one but still takes the locale.
    if (font) text->SetFontName(*font);
    text->SetLocale(locale);
  }
}

std::optional<std::string> FontManager::GetFont(const std::string& fontName) {
  auto it = _fontContainer.find(fontName);
  if (it != _fontContainer.end()) return it->second;
  std::optional<std::string> loaded;
  // A name the manifest cannot place falls back to the default font: that is "not found".
  if (engine::text::TextSystem::Instance().ResolvedFontName(fontName) == fontName) loaded = fontName;
  // A miss is stored too, so a missing name is resolved once.
  _fontContainer.emplace(fontName, loaded);
  return loaded;
}

}  // namespace Manager
