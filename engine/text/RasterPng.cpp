/*
 * Checks a raster's dimensions against its byte count, blends a copy of the pixels over the
 * background when one is given, and writes that copy as a PNG through an SDL surface.
 */
#include "engine/text/RasterPng.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <vector>

namespace engine::text {

Status SaveRasterPNG(const RasterText& raster, const std::string& path, Color background) {
  if (raster.width <= 0 || raster.height <= 0 ||
      raster.rgba.size() != static_cast<size_t>(raster.width) * raster.height * 4) {
    return Error{"cannot save " + path + ": the picture is empty or its size does not match its pixels"};
  }
  std::vector<uint8_t> pixels = raster.rgba;
  if (background.a != 0) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
      // The blend uses straight alpha: black text at alpha 128 over white gives 0 + 255 * 127/255
      // = 127 in each colour channel.
      const float a = pixels[i + 3] / 255.0f;
      pixels[i + 0] = static_cast<uint8_t>(std::lround(pixels[i + 0] * a + background.r * (1 - a)));
      pixels[i + 1] = static_cast<uint8_t>(std::lround(pixels[i + 1] * a + background.g * (1 - a)));
      pixels[i + 2] = static_cast<uint8_t>(std::lround(pixels[i + 2] * a + background.b * (1 - a)));
      pixels[i + 3] = background.a;
    }
  }
  // The surface borrows the vector's memory, so pixels has to outlive it; SDL_FreeSurface does not
  // free that memory.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), raster.width, raster.height, 32,
                                                            raster.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return Error{"cannot save " + path + ": " + SDL_GetError()};
  const int saved = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (saved != 0) return Error{"cannot save " + path + ": " + IMG_GetError()};
  return {};
}

}  // namespace engine::text
