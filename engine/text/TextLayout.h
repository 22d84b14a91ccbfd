#pragma once
// The text system's interface: measuring and rasterising (rich) text in the font of a language.
//
// Sizes are canvas units (the 1080 x 1920 reference canvas); Rasterize takes the canvas-to-pixel
// scale so text is drawn crisp at the window's size. Fonts are named as the game names them
// ("NotoSansKR-Medium") and found through the font manifest (Fonts/manifest.json in the data
// folder), which maps each name to a fontconfig pattern, a face and an ISO 15924 script tag.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/platform/RenderDevice.h"

namespace engine::text {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
  std::string fontName = "NotoSansKR-Medium";
  float fontSize = 36;          // canvas units
  Color color{0, 0, 0, 255};
  TextAlignment alignment = TextAlignment::UpperLeft;
  float lineSpacing = 1.0f;     // multiple of the font's line height
  bool richText = true;         // <size=N>, <size=>, <color=#RRGGBBAA>, <color=name>, <b>
  bool bold = false;
  // The language the text is in, as a BCP 47 tag ("th", "ja", "ko"; "" for none): line breaking
  // follows that language's rules.
  std::string locale;
  bool operator==(const TextStyle&) const = default;
};

struct TextMetrics {
  float preferredWidth = 0;   // widest line, unwrapped
  float preferredHeight = 0;  // height when wrapped at the given width
  int lineCount = 0;          // lines when wrapped at the given width
};

struct RasterText {
  int width = 0;   // pixels
  int height = 0;
  std::vector<uint8_t> rgba;
};

struct LaidOutText;  // engine/text/TextLayouter.h

// One thread (the main thread) uses a TextSystem. Instance() is the one the UI draws with; tests
// may make their own.
class TextSystem {
 public:
  static TextSystem& Instance();

  TextSystem();
  ~TextSystem();
  TextSystem(const TextSystem&) = delete;
  TextSystem& operator=(const TextSystem&) = delete;

  // Reads the font manifest; a font name that cannot be found falls back to the default
  // with one logged warning. On an error the fonts in use stay as they were. Until a manifest
  // is loaded, the first use reads Fonts/manifest.json of the content folder.
  Status LoadManifest(const std::string& manifestPath);

  // Measures text wrapped at width (canvas units); width <= 0 means unwrapped.
  TextMetrics Measure(const std::string& text, const TextStyle& style, float width);

  // Rasterises text wrapped at width and laid out in a box of width x height (canvas units),
  // at scale pixels per canvas unit.
  // A picture Predraw made for the same arguments is handed over instead of drawn again.
  RasterText Rasterize(const std::string& text, const TextStyle& style, float width, float height, float scale);
  // Rasterises now what a later Rasterize with the same arguments will ask for, so that call
  // costs nothing (the first drawing of a chat bubble, done while the message is still on its
  // way). Keeps the last kMaxPredrawn pictures; a picture is handed over once.
  void Predraw(const std::string& text, const TextStyle& style, float width, float height, float scale);
  static constexpr size_t kMaxPredrawn = 8;
  // How many Rasterize calls were answered by a predrawn picture.
  uint64_t PredrawnHits() const;

  // The layout behind Measure (lines, runs, fonts), from the cache when it is there.
  std::shared_ptr<const LaidOutText> Layout(const std::string& text, const TextStyle& style, float width);

  // Finds the faces of these game fonts (regular and bold) and opens instances of each on a
  // worker thread (FontCache::OpenAhead), so that their first texts open nothing inside a frame.
  // A text is laid out at the canvas's size and drawn at the window's, and the first screen
  // already shows three sizes of its font, so each face gets as many instances as it may hold
  // (FontCache::kInstancesPerFace): a face in use reaches that many soon anyway.
  void OpenFontsAhead(const std::vector<std::string>& fontNames);

  // The manifest name a game font name resolves to (the default's after a fallback).
  std::string ResolvedFontName(const std::string& fontName);
  // The manifest name of a font of a layout's runs (TextRun::font).
  std::string FontName(int fontId);

  // The characters of a text that no font (the style's or a fallback) can draw; line feeds,
  // tabs and other controls are not drawn and never count.
  std::vector<char32_t> MissingGlyphs(const std::string& text, const TextStyle& style);

  // Forgets cached layouts, measured widths and predrawn pictures; open fonts stay open.
  void ClearLayouts();
  // Forgets cached layouts and pictures and closes open fonts (they reopen on the next use).
  void ClearCaches();
  size_t CachedLayoutCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::text
