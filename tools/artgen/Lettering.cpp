/*
 * Finds one exact bold face through fontconfig and blends text set in it onto a canvas, pixel by
 * pixel. Open has to succeed before any drawing, since it records the font file and face index and
 * starts SDL_ttf. DrawCentred then takes its font from a per-size cache that the object owns until
 * it is destroyed.
 */
#include "artgen/Lettering.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

namespace artgen {

namespace {
constexpr const char* kFacePattern = "Noto Sans CJK KR:style=Bold";
constexpr const char* kFamily = "Noto Sans CJK KR";
}  // namespace

Lettering::~Lettering() {
  // Fonts are closed before TTF_Quit, because they depend on the library it shuts down.
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttf_started_) TTF_Quit();
}

engine::Status Lettering::Open() {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFacePattern));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return engine::Error{std::string("no font answers \"") + kFacePattern + "\""};
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  int index = 0;
  // These strings belong to match, so the family is compared and the path copied before match is
  // destroyed.
  FcPatternGetString(match, FC_FILE, 0, &file);
  FcPatternGetString(match, FC_FAMILY, 0, &family);
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  // fontconfig answers its default family for an unknown one: a different face would change the art.
  const bool right_family = family && std::string(reinterpret_cast<const char*>(family)) == kFamily;
  if (file) file_ = reinterpret_cast<const char*>(file);
  face_index_ = index;
  FcPatternDestroy(match);
  if (file_.empty() || !right_family) {
    return engine::Error{std::string("font \"") + kFacePattern + "\" not installed (package fonts-noto-cjk)"};
  }
  if (TTF_Init() != 0) return engine::Error{std::string("SDL_ttf: ") + TTF_GetError()};
  ttf_started_ = true;
  return {};
}

TTF_Font* Lettering::FontOfSize(int size) {
  auto it = fonts_.find(size);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(file_.c_str(), size, face_index_);
  // A failed open is stored as null too, so that size is not tried again and its text stays
  // undrawn.
  fonts_[size] = font;
  return font;
}

void Lettering::DrawCentred(Canvas& canvas, const std::string& text, float cx, float cy, int size,
                            const Color& color) {
  if (text.empty()) return;
  // A point size of 1.4 x the wanted cap height gives capitals of about that height.
  TTF_Font* font = FontOfSize(size * 7 / 5);
  if (!font) return;
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return;
  // RGBA32 fixes the byte order in memory, so alpha is byte 3 of each pixel on any platform.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return;
  // Centre on the ink's vertical middle: the box from ascent to descent sits a little high.
  const int left = static_cast<int>(cx) - rgba->w / 2;
  // The baseline lands half of size below cy: with cy 100 and size 50 it is at 125, so capitals
  // span about 75 to 125.
  const int top = static_cast<int>(cy) - TTF_FontAscent(font) + static_cast<int>(size * 0.5f);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const float alpha = row[4 * x + 3] / 255.0f;
      if (alpha > 0) canvas.Blend(left + x, top + y, color, alpha);
    }
  }
  SDL_FreeSurface(rgba);
}

}  // namespace artgen
