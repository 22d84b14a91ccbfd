// The text system: fonts by name (manifest, fontconfig, cache of open fonts), rich text, runs
// with fallback fonts, ICU line breaking, layout and rasterising, glued together with a cache
// of recent layouts.
#include <SDL_ttf.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <deque>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resource/ContentFolder.h"
#include "engine/text/FontCache.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/FontRuns.h"
#include "engine/text/LayoutCache.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/RichText.h"
#include "engine/text/RunMeasurer.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextLayouter.h"
#include "engine/text/TextRasterizer.h"

namespace engine::text {

// The state behind TextSystem. The order of the members matters: ttfStarted comes first so that
// SDL_ttf is started before the others are built, and fonts precedes the registry and the
// measurer, which are constructed with it and are destroyed before it.
struct TextSystem::Impl {
  Impl() : ttfStarted(TTF_Init() == 0), measurer(fonts) {
    if (!ttfStarted) Log::Error("text: cannot start SDL_ttf: ", TTF_GetError());
  }
  // Member destructors run only after this body, so the caches are emptied by hand while SDL_ttf
  // is still running. TTF_Quit is called only to match a successful TTF_Init.
  ~Impl() {
    layouts.Clear();
    fonts.Clear();
    if (ttfStarted) TTF_Quit();
  }

  // Makes the registry on first use, so that a LoadManifest call made earlier spares reading the
  // default manifest. If that manifest cannot be loaded, the built-in one takes its place and the
  // caller still gets a registry.
  FontRegistry& Registry() {
    if (!registry) {
      const std::string path = ContentPath("Fonts/manifest.json");
      auto manifest = FontManifest::Load(path);
      if (manifest) {
        registry = std::make_unique<FontRegistry>(std::move(manifest).Value(), fonts);
      } else {
        Log::Warning("text: ", manifest.ErrorMessage(), "; every font is fontconfig's sans-serif");
        registry = std::make_unique<FontRegistry>(FontManifest::BuiltIn(), fonts);
      }
    }
    return *registry;
  }

  bool ttfStarted;
  FontCache fonts;
  std::unique_ptr<FontRegistry> registry;
  RunMeasurer measurer;
  LineBreaker breaker;
  LayoutCache layouts;
  // Pictures drawn ahead (Predraw), oldest first, each under its Rasterize arguments.
  std::deque<std::pair<std::string, RasterText>> predrawn;
  // Counts the Rasterize calls answered from predrawn; clearing the caches does not reset it.
  uint64_t predrawnHits = 0;
};

namespace {
// Adds to the layout key what changes the picture but not the line breaks: alignment, height and
// scale. The floats go in as raw bytes, so a picture is found only for exactly the same sizes, not
// for nearly equal ones.
std::string RasterKey(const std::string& text, const TextStyle& style, float width, float height, float scale) {
  std::string key = LayoutCache::Key(text, style, width);
  const float sizes[2] = {height, scale};
  key.push_back('\x1f');
  key.push_back(static_cast<char>(style.alignment));
  key.append(reinterpret_cast<const char*>(sizes), sizeof sizes);
  return key;
}
}  // namespace

TextSystem& TextSystem::Instance() {
  static TextSystem system;
  return system;
}

TextSystem::TextSystem() : impl_(std::make_unique<Impl>()) {}
TextSystem::~TextSystem() = default;

// A manifest that fails to load changes nothing, since the error is returned before a cache or the
// registry is touched.
Status TextSystem::LoadManifest(const std::string& manifestPath) {
  auto manifest = FontManifest::Load(manifestPath);
  if (!manifest) return Error{manifest.ErrorMessage()};
  // These results were made with the old registry's fonts, yet their keys say nothing of the
  // manifest, so they would still be found after the change.
  impl_->layouts.Clear();
  impl_->measurer.Clear();
  impl_->predrawn.clear();
  impl_->registry = std::make_unique<FontRegistry>(std::move(manifest).Value(), impl_->fonts);
  return {};
}

// Measure, Rasterize, Predraw and MissingGlyphs get their lines here. On a miss the markup is
// parsed into plain text, that text is split into runs by font, and the runs are laid out and
// stored. The result is shared and const, so a caller may keep it after the cache is cleared.
std::shared_ptr<const LaidOutText> TextSystem::Layout(const std::string& text, const TextStyle& style, float width) {
  const std::string key = LayoutCache::Key(text, style, width);
  if (auto cached = impl_->layouts.Find(key)) return cached;

  FontRegistry& registry = impl_->Registry();
  const FontId primary = registry.Resolve(style.fontName);
  const RichText rich = ParseRichText(text, BaseStyle{style.fontSize, style.color, style.bold}, style.richText);
  std::vector<TextRun> runs = SplitIntoRuns(rich, primary, registry, impl_->fonts);

  LayoutParams params;
  params.wrapWidth = width;
  params.lineSpacing = style.lineSpacing;
  params.locale = style.locale;
  // The run handed over for empty lines carries the style's own font and size, in the regular face
  // even when the style is bold.
  params.emptyLineRun.font = primary;
  params.emptyLineRun.face = registry.Font(primary).regular;
  params.emptyLineRun.size = style.fontSize;

  TextLayouter layouter(impl_->measurer, impl_->breaker);
  auto layout = std::make_shared<const LaidOutText>(layouter.Layout(rich.plain, std::move(runs), params));
  impl_->layouts.Store(key, layout);
  return layout;
}

// The layout made for measuring goes into the cache, so drawing the same text, style and width
// afterwards can reuse it.
TextMetrics TextSystem::Measure(const std::string& text, const TextStyle& style, float width) {
  const auto layout = Layout(text, style, width);
  TextMetrics metrics;
  metrics.preferredWidth = layout->preferredWidth;
  metrics.preferredHeight = layout->height;
  metrics.lineCount = static_cast<int>(layout->lines.size());
  return metrics;
}

RasterText TextSystem::Rasterize(const std::string& text, const TextStyle& style, float width, float height,
                                 float scale) {
  if (!impl_->predrawn.empty()) {
    const std::string key = RasterKey(text, style, width, height, scale);
    for (auto it = impl_->predrawn.begin(); it != impl_->predrawn.end(); ++it) {
      if (it->first != key) continue;
      // A predrawn picture serves one call: it is moved out before its entry is erased, and the
      // same request made again is drawn afresh unless Predraw has run in between.
      RasterText ready = std::move(it->second);
      impl_->predrawn.erase(it);
      ++impl_->predrawnHits;
      return ready;
    }
  }
  const auto layout = Layout(text, style, width);
  // Zero or less means no box on that side, so the text's own size is used: width 0 with a
  // preferred width of 130 gives a box of 130.
  const float boxWidth = width > 0 ? width : layout->preferredWidth;
  const float boxHeight = height > 0 ? height : layout->height;
  return RasterizeLayout(*layout, impl_->measurer, style.alignment, boxWidth, boxHeight, scale);
}

// Does the work of Rasterize early and keeps the picture under the same key. The box sizes must be
// chosen just as they are there, or a predrawn picture would differ from one drawn on demand.
void TextSystem::Predraw(const std::string& text, const TextStyle& style, float width, float height, float scale) {
  std::string key = RasterKey(text, style, width, height, scale);
  // A repeated request leaves the waiting picture as it is, at its old place in the queue.
  for (const auto& [k, raster] : impl_->predrawn) {
    if (k == key) return;
  }
  const auto layout = Layout(text, style, width);
  const float boxWidth = width > 0 ? width : layout->preferredWidth;
  const float boxHeight = height > 0 ? height : layout->height;
  RasterText raster = RasterizeLayout(*layout, impl_->measurer, style.alignment, boxWidth, boxHeight, scale);
  // When the queue is full the oldest picture goes, even though no call has fetched it.
  if (impl_->predrawn.size() >= kMaxPredrawn) impl_->predrawn.pop_front();
  impl_->predrawn.emplace_back(std::move(key), std::move(raster));
}

uint64_t TextSystem::PredrawnHits() const { return impl_->predrawnHits; }

void TextSystem::OpenFontsAhead(const std::vector<std::string>& fontNames) {
  FontRegistry& registry = impl_->Registry();
  std::vector<FaceId> faces;
  for (const std::string& name : fontNames) {
    const ResolvedFont& font = registry.Font(registry.Resolve(name));
    for (FaceId face : {font.regular, font.bold}) {
      // A negative id means there is no such face. The search keeps a face shared by several names
      // from being listed twice.
      if (face >= 0 && std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(face);
    }
  }
  impl_->fonts.OpenAhead(faces, FontCache::kInstancesPerFace);
}

std::string TextSystem::ResolvedFontName(const std::string& fontName) {
  FontRegistry& registry = impl_->Registry();
  return registry.Font(registry.Resolve(fontName)).name;
}

std::string TextSystem::FontName(int fontId) {
  FontRegistry& registry = impl_->Registry();
  return registry.Font(fontId).name;
}

// Checks the characters against the face their run was given, which may be a fallback font rather
// than the style's own. A character missing in two places is listed twice, in the order of the
// runs.
std::vector<char32_t> TextSystem::MissingGlyphs(const std::string& text, const TextStyle& style) {
  // Width 0 will do, because line breaks have no bearing on which glyphs a face has.
  const auto layout = Layout(text, style, 0);
  std::vector<char32_t> missing;
  const auto* bytes = reinterpret_cast<const uint8_t*>(layout->plain.data());
  for (const TextRun& run : layout->runs) {
    int32_t i = static_cast<int32_t>(run.begin);
    while (i < static_cast<int32_t>(run.end)) {
      UChar32 cp = 0;
      // U8_NEXT itself moves i past the character, so the loop has no step of its own.
      U8_NEXT(bytes, i, static_cast<int32_t>(run.end), cp);
      if (cp < 0x20 || cp == 0x7F) continue;
      if (cp < 0 || !impl_->fonts.Provides(run.face, static_cast<char32_t>(cp))) {
        missing.push_back(cp < 0 ? U'\uFFFD' : static_cast<char32_t>(cp));
      }
    }
  }
  return missing;
}

// Keeps the open fonts and the registry. Layouts still held by callers live on through their
// shared pointers.
void TextSystem::ClearLayouts() {
  impl_->layouts.Clear();
  impl_->measurer.Clear();
  impl_->predrawn.clear();
}

// Goes further than ClearLayouts by emptying the font cache too, after the results that were made
// from it. The registry stays, so the manifest is not read again.
void TextSystem::ClearCaches() {
  impl_->layouts.Clear();
  impl_->measurer.Clear();
  impl_->predrawn.clear();
  impl_->fonts.Clear();
}

size_t TextSystem::CachedLayoutCount() const { return impl_->layouts.Size(); }

}  // namespace engine::text
