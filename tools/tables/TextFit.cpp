/*
 * Lays out story texts in the containers that show them and records the ones that do not fit.
 * RunFit loads the story and hands it to FitStory, which loads the font manifest, picks the
 * languages, finds a container for each text and passes the prepared string to Fitter. Fitter asks
 * the shared TextSystem for missing glyphs, line widths and line counts, and adds its findings to
 * the one FitReport that FitStory returns. The manifest has to be loaded into TextSystem before
 * the first layout, because the fonts are then looked up there by name. In pseudo mode PseudoText
 * rewrites the English column and stands in for the other languages.
 */
#include "tools/tables/TextFit.h"

#include <cctype>
#include <cstdio>
#include <ostream>
#include <unordered_map>

#include "engine/core/Format.h"
#include "engine/core/Utf8.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextLayouter.h"
#include "game/localisation/FontManager.h"
#include "game/localisation/LanguageColumn.h"
#include "game/story/ChatCellStyle.h"
#include "game/story/ChatText.h"
#include "game/story/FocusedChatPopoverUIComponent.h"
#include "game/story/MonologPopoverUIComponent.h"
#include "game/story/TagManager.h"
#include "game/ui/notifications/NotificationBannerTemplate.h"
#include "game/ui/popups/PopupTemplates.h"
#include "game/scene/title/LoadingUIComponent.h"
#include "game/ui/shell/ShellLayout.h"
#include "game/util/PelUtil.h"

namespace tables_tool {
namespace fs = std::filesystem;
using vantor::data::Languages;
using Tag = TagManager::Table::Tag;
using NodeType = Tag::NodeType;

namespace {

// Where a text is shown: its width, font size and the lines it may take (0: any).
struct Container {
  // Appears in the findings, so it is worded for the reader of the report.
  const char* name;
  float width;
  float fontSize;
  int maxLines;
};

// The game's own looks give the sizes.
struct Containers {
  Container bubble, system, choice, monologue, focused, popupText, popupButton, banner, titleBar, titlePrompt,
      titleMessage;
  // Reads the limits from default-constructed look objects, so changing a default in one of those
  // looks changes what is reported here. Only the line limits and the 1080 screen width used for
  // the banner are written out by hand.
  Containers() {
    const vantor::ui::ChatCellStyle chat;
    const vantor::ui::FocusedChatPopoverUIComponent focusedLook;
    const vantor::ui::MonologPopoverUIComponent monologueLook;
    const vantor::UIExtension::PopupMessageLook popup;
    const vantor::util::NotificationBannerLook strip;
    const vantor::ui::shell::ShellLayout shell;
    using vantor::ui::Title::LoadingUIComponent;
    titleBar = {"title bar", shell.titleTextWidth, shell.titleFontSize, 1};
    titlePrompt = {"title prompt", LoadingUIComponent::kMessageWidth, LoadingUIComponent::kPromptFontSize, 1};
    titleMessage = {"title message", LoadingUIComponent::kMessageWidth, LoadingUIComponent::kMessageFontSize, 2};
    bubble = {"dialog bubble", chat.bubbleTextWidth, chat.fontSize, 0};
    system = {"system line", chat.systemTextWidth, chat.fontSize, 3};
    choice = {"choice button", chat.buttonTextWidth, chat.fontSize, 2};
    monologue = {"monologue panel", monologueLook.defaultTextRectSize.x, chat.fontSize, 0};
    focused = {"focused bubble", focusedLook.textMaxWidth, chat.fontSize, 0};
    popupText = {"popup message", popup.mainTextMaxWidth, popup.mainFontSize, 6};
    popupButton = {"popup button", popup.buttonTextMaxWidth, popup.buttonFontSize, 2};
    // The banner's text sits between its thumbnail and its close icon.
    banner = {"notification banner",
              1080 - 2 * strip.sideMargin - 2 * strip.padding - strip.thumbnailSize - strip.closeIconSize - 2 * strip.padding,
              strip.fontSize, 2};
  }
};

// Returns a pointer into `c`, which must outlive it; FitStory also compares that address to
// recognise choice texts. Null means the record type shows no text in a known container, and the
// caller then skips the text.
const Container* ChatContainer(const Containers& c, int type) {
  switch (static_cast<NodeType>(type)) {
    case NodeType::NormalDialog: return &c.bubble;
    case NodeType::SystemMessage:
    case NodeType::SystemMessage2: return &c.system;
    case NodeType::Monolog: return &c.monologue;
    case NodeType::NormalDialog_Focused: return &c.focused;
    default: return Tag::IsSelect(static_cast<NodeType>(type)) ? &c.choice : nullptr;
  }
}

// Interface strings by the container that shows them: the title screen's two lines, the tab and
// page titles in the title bar, the ticket shortage and the checkpoint question in popups, their
// buttons, and the notification texts (stat changes, pushed banners).
const Container* InterfaceContainer(const Containers& c, int num) {
  if (num == 0) return &c.titlePrompt;
  if (num == 1) return &c.titleMessage;
  if ((num >= 2 && num <= 5) || num == 8600) return &c.titleBar;
  if (num == 60 || num == 63 || num == 17) return &c.popupText;
  if (num == 61 || num == 62 || num == 24 || num == 25) return &c.popupButton;
  // Both ranges exclude their upper end: 100199 is a banner text, 100200 is not.
  if ((num >= 100100 && num < 100200) || (num >= 101000 && num < 101100)) return &c.banner;
  return nullptr;
}

// Shortens a text for a message, on one line and in at most 60 bytes. The cut starts at byte 57 to
// leave room for the dots and moves back while it stands on a UTF-8 continuation byte, so a
// multi-byte character is dropped whole instead of being split.
std::string Excerpt(const std::string& text) {
  std::string one;
  for (char ch : text) one.push_back(ch == '\n' ? ' ' : ch);
  if (one.size() > 60) {
    size_t cut = 57;
    while (cut > 0 && (static_cast<unsigned char>(one[cut]) & 0xC0) == 0x80) --cut;
    one = one.substr(0, cut) + "...";
  }
  return one;
}

// Runs the checks on one text at a time. It keeps only a reference to the report, so the report
// has to outlive it.
class Fitter {
 public:
  Fitter(FitReport& report) : report_(report) {}

  // The checks are independent, so one text can yield several findings. `i` is the record's index
  // in `table` and lets the finding point at its source; `text` must already be in the form the
  // player sees, with the stat filled in and choices split.
  template <class T>
  void Fit(const StoryTable<T>& table, size_t i, const std::string& text, const Container& box, const std::string& font,
           const char* language, bool spacedWords) {
    if (text.empty()) return;
    // Counts per call, after empty texts are dropped: a choice "A/B" in two languages adds 4.
    ++report_.texts;
    engine::text::TextStyle style;
    style.fontName = font;
    style.fontSize = box.fontSize;
    auto& system = engine::text::TextSystem::Instance();
    const auto where = [&](const std::string& what) {
      return engine::Concat(language, ", ", box.name, " (", box.width, " wide, font ", font, "): ", what, ": \"",
                            Excerpt(text), "\"");
    };
    const std::vector<char32_t> missing = system.MissingGlyphs(text, style);
    if (!missing.empty()) {
      std::string chars;
      for (char32_t c : missing) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        chars += engine::Concat(chars.empty() ? "" : " ", code);
      }
      report_.findings.Add(table.At(i, Severity::Error, "glyph", where("no font has " + chars)));
    }
    // Wraps at the container's width. The half unit of tolerance below keeps rounding in the
    // measured widths from being reported: in a box 400 wide, 400.4 passes and 400.7 does not.
    const auto layout = system.Layout(text, style, box.width);
    float widest = 0;
    for (const auto& line : layout->lines) widest = std::max(widest, line.width);
    if (widest > box.width + 0.5f) {
      report_.findings.Add(table.At(i, Severity::Error, "overflow",
                                    where(engine::Concat("a line is ", static_cast<int>(widest), " wide"))));
    }
    // A word wider than the container is broken inside it (or runs out of it). Thai, Japanese
    // and Chinese are written without spaces between words and break anywhere the breaker allows.
    if (spacedWords) {
      // The layout above may break a long word so that each line fits, which the line width check
      // cannot notice. Each word is therefore measured on its own, with any punctuation attached
      // to it.
      std::string word;
      const auto check = [&] {
        if (word.empty()) return;
        const float width = system.Measure(word, style, 0).preferredWidth;
        if (width > box.width + 0.5f)
          report_.findings.Add(table.At(i, Severity::Error, "overflow",
                                        where(engine::Concat("the word \"", Excerpt(word), "\" is ", static_cast<int>(width),
                                                             " wide and breaks inside"))));
        word.clear();
      };
      for (char ch : text) {
        if (ch == ' ' || ch == '\n') {
          check();
        } else {
          word.push_back(ch);
        }
      }
      // The last word has no separator after it, so it is measured here.
      check();
    }
    if (box.maxLines > 0 && static_cast<int>(layout->lines.size()) > box.maxLines) {
      report_.findings.Add(table.At(i, Severity::Error, "lines",
                                    where(engine::Concat(layout->lines.size(), " lines, the container shows ", box.maxLines))));
    }
  }

 private:
  FitReport& report_;
};

// "{0}" shows a stat: at most three digits.
std::string WithStat(const std::string& text) { return engine::Format(text, 100); }

}  // namespace

// Goes through the text piece by piece, where a piece ends at ";", "/" or a line break, and pads
// each piece before its separator so that every line and every choice grows by itself. "Start/Go"
// becomes "Stártẍẍ/Göẍ": five letters give (10 + 4) / 5 = 2 fillers, two letters give (4 + 4) / 5
// = 1. A piece without letters gets none.
std::string PseudoText(const std::string& text) {
  static const std::unordered_map<char, const char*> accents = {
      {'a', "á"}, {'e', "é"}, {'i', "í"}, {'o', "ö"}, {'u', "ü"}, {'c', "ç"}, {'n', "ñ"}, {'y', "ý"},
      {'A', "Å"}, {'E', "É"}, {'I', "Î"}, {'O', "Ø"}, {'U', "Û"}, {'C', "Ç"}, {'N', "Ñ"}, {'Y', "Ý"}};
  std::string out;
  size_t letters = 0;
  // Every third filler is a space, so long padding can still wrap and does not form one endless
  // word. Resetting the count starts the next piece at zero.
  const auto pad = [&] {
    // About 40% more: one filler letter for every five letters of the piece.
    for (size_t k = 0; k < (letters * 2 + 4) / 5; ++k) out += k % 3 == 2 ? " " : "ẍ";
    letters = 0;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == ';' || ch == '/' || ch == '\n') {
      pad();
      out.push_back(ch);
      continue;
    }
    // The placeholder is copied untouched because WithStat fills it in afterwards. Adding 2 here
    // and 1 in the loop steps over its three characters.
    if (ch == '{' && text.compare(i, 3, "{0}") == 0) {
      out += "{0}";
      i += 2;
      continue;
    }
    auto accent = accents.find(ch);
    out += accent != accents.end() ? accent->second : std::string(1, ch);
    // Counts characters, not bytes: ASCII letters and digits count, and a multi-byte character
    // counts once, at its lead byte. Spaces and ASCII punctuation do not add to the padding.
    if (static_cast<unsigned char>(ch) < 0x80 ? std::isalnum(static_cast<unsigned char>(ch)) != 0
                                              : (static_cast<unsigned char>(ch) & 0xC0) != 0x80)
      ++letters;
  }
  pad();
  return out;
}

FitReport FitStory(const StoryData& story, const FitOptions& options) {
  FitReport report;
  auto& system = engine::text::TextSystem::Instance();
  // A manifest given in the options wins over the one in the story's assets. With neither, or if
  // loading fails, the report holds a single error and no text is laid out.
  std::optional<fs::path> manifest = options.fonts;
  if (!manifest && story.assets) manifest = *story.assets / "Fonts" / "manifest.json";
  if (!manifest || !system.LoadManifest(manifest->string())) {
    report.findings.Add({Severity::Error, "fonts", manifest ? manifest->string() : "", 0, false,
                         "no font manifest to lay the texts out with (give one with --fonts MANIFEST)"});
    return report;
  }
  const Containers boxes;
  Fitter fitter(report);
  struct Language {
    Languages column;
    const char* name;
    std::string font;
    bool spaced = true;  // words are separated by spaces
  };
  std::vector<Language> languages;
  if (options.pseudo) {
    // `spaced` keeps its default of true, so the word check runs on the pseudo texts too.
    languages.push_back({Languages::ENG, "pseudo", Manager::FontManager::FontNameOf(Languages::ENG)});
  } else {
    for (int l = 0; l < vantor::data::kLanguageCount; ++l) {
      const auto language = static_cast<Languages>(l);
      const bool spaced = language != Languages::THA && language != Languages::JPN && language != Languages::CNT &&
                          language != Languages::CNS;
      languages.push_back({language, Manager::LanguageColumnName(language), Manager::FontManager::FontNameOf(language), spaced});
    }
  }
  const auto textOf = [&](const auto& record, const Language& language) {
    const std::string& text = Manager::TextInLanguage(record, language.column);
    return options.pseudo ? PseudoText(text) : text;
  };

  // The chat texts, by the type of the record that shows them.
  std::unordered_map<int, int> types;
  // `emplace` keeps the first type met for a number, so a later record with the same number does
  // not change the container.
  for (const auto& [chapter, table] : story.chatData) {
    for (const ChatData& r : table.records) types.emplace(r.num, r.type);
  }
  for (const auto& [chapter, table] : story.chatTexts) {
    for (size_t i = 0; i < table.records.size(); ++i) {
      auto type = types.find(table.records[i].num);
      if (type == types.end()) continue;
      const Container* box = ChatContainer(boxes, type->second);
      if (!box) continue;
      for (const Language& language : languages) {
        // The order matters: the pseudo form is made from the raw text, then "{0}" becomes 100,
        // and only then is the result prepared for display.
        const std::string shown = vantor::ui::ChatText::Prepare(WithStat(textOf(table.records[i], language)));
        if (box == &boxes.choice) {
          // Each option has a button of its own, so the two-line limit applies to each part and
          // not to the whole text. If the split gives no value, nothing is fitted.
          for (const std::string& part : pelkit::util::PelUtil::StringSplit(shown, '/', 0).value_or(std::vector<std::string>{}))
            fitter.Fit(table, i, part, *box, language.font, language.name, language.spaced);
        } else {
          fitter.Fit(table, i, shown, *box, language.font, language.name, language.spaced);
        }
      }
    }
  }
  // The interface strings: their containers where the game shows them in one, and every one
  // checked for characters its font cannot draw.
  const Container anywhere{"interface text", 100000, 40, 0};
  for (size_t i = 0; i < story.language.records.size(); ++i) {
    const int num = story.language.records[i].num;
    const Container* box = InterfaceContainer(boxes, num);
    for (const Language& language : languages) {
      fitter.Fit(story.language, i, vantor::ui::ChatText::Prepare(WithStat(textOf(story.language.records[i], language))),
                 box ? *box : anywhere, language.font, language.name, language.spaced);
    }
  }
  return report;
}

int RunFit(const fs::path& folder, bool json, const FitOptions& options, std::ostream& out, std::ostream& err) {
  StoryData story;
  int status = 0;
  // On failure `status` already holds the exit status set by the loader.
  if (!LoadReadableStory(folder, "the texts cannot be fitted until the tables read", story, err, status)) return status;
  const FitReport report = FitStory(story, options);
  // Left out in JSON mode so that the output stays parseable.
  if (!json) out << "laid out " << report.texts << " texts\n";
  out << (json ? report.findings.ToJson() : report.findings.ToText());
  // Every finding added by FitStory and Fitter is an error, so a single one makes the command exit
  // with 1.
  return report.findings.HasErrors() ? 1 : 0;
}

}  // namespace tables_tool
