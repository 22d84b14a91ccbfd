/*
 * Finds a font file through fontconfig and draws one line of text with it into tightly packed RGBA
 * bytes. RasterizeLine starts SDL_ttf on first use, opens the font for this one call and closes it
 * again. Each failing step returns an Error, and the surfaces made before it are already freed.
 */
#include "engine/text/SimpleText.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstring>

namespace engine {

std::string FindFontFile(const std::string& pattern, int* faceIndex) {
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!query) return {};
  // Both substitutions must precede FcFontMatch, which expects a query completed with the
  // configuration's rules and defaults.
  FcConfigSubstitute(nullptr, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, query, &result);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    // The string belongs to match, so it is copied into file before the pattern is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    if (faceIndex) *faceIndex = index;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(query);
  return file;
}

Result<RasterLine> RasterizeLine(const std::string& fontPattern, int pixelSize, const std::string& utf8, Color color) {
  if (!TTF_WasInit() && TTF_Init() != 0) return Error{std::string("cannot start SDL_ttf: ") + TTF_GetError()};
  int face = 0;
  const std::string file = FindFontFile(fontPattern, &face);
  if (file.empty()) return Error{"no font matches " + fontPattern};
  TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixelSize, face);
  if (!font) return Error{"cannot open " + file + ": " + TTF_GetError()};
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
  TTF_CloseFont(font);
  if (!rendered) return Error{std::string("cannot render text: ") + TTF_GetError()};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return Error{std::string("cannot convert text: ") + SDL_GetError()};
  RasterLine line;
  line.width = rgba->w;
  line.height = rgba->h;
  line.rgba.resize(static_cast<size_t>(line.width) * line.height * 4);
  for (int y = 0; y < line.height; ++y) {
    // Rows are copied one by one because a surface's pitch may exceed width * 4, while the result
    // has no padding.
    std::memcpy(line.rgba.data() + static_cast<size_t>(y) * line.width * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(line.width) * 4);
  }
  SDL_FreeSurface(rgba);
  return line;
}

}  // namespace engine
