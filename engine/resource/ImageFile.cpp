#include "engine/resource/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

uint32_t ReadBigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// A PNG file starts with its 8-byte signature, then the IHDR chunk: length, "IHDR", width, height.
constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace

Result<ImagePixels> ImageFile::Load(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return Error{path + ": cannot read the picture: " + IMG_GetError()};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return Error{path + ": cannot convert the picture to RGBA: " + SDL_GetError()};

  ImagePixels image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  SDL_LockSurface(rgba);
  const auto* source = static_cast<const uint8_t*>(rgba->pixels);
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.rgba.data() + static_cast<size_t>(y) * rowBytes, source + static_cast<size_t>(y) * rgba->pitch,
                rowBytes);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

Result<ImageSize> ImageFile::ReadSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{path + ": cannot open the picture"};
  std::array<unsigned char, 24> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  const bool isPng = in.gcount() == static_cast<std::streamsize>(header.size()) &&
                     std::memcmp(header.data(), kPngSignature.data(), kPngSignature.size()) == 0;
  if (isPng) {
    if (std::memcmp(header.data() + 12, "IHDR", 4) != 0) return Error{path + ": PNG file without an IHDR header"};
    const uint32_t width = ReadBigEndian32(header.data() + 16);
    const uint32_t height = ReadBigEndian32(header.data() + 20);
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) {
      return Error{path + ": PNG header gives an impossible size"};
    }
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
  }
  auto pixels = Load(path);
  if (!pixels) return Error{pixels.ErrorMessage()};
  return ImageSize{pixels.Value().width, pixels.Value().height};
}

Status ImageFile::SavePNG(const std::string& path, int width, int height, const void* rgbaPixels) {
  if (width <= 0 || height <= 0 || !rgbaPixels) return Error{path + ": nothing to save"};
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(rgbaPixels), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return Error{path + ": cannot wrap the pixels: " + SDL_GetError()};
  const int rc = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) return Error{path + ": cannot write the PNG: " + IMG_GetError()};
  return {};
}

}  // namespace engine
