/*
 * Turns picture files or bytes in memory into tightly packed RGBA pixels, and writes such pixels
 * back as PNG. Loading from a path and decoding from memory both end in ToPixels, which takes over
 * the SDL surface and frees it. Decoding from memory first passes a byte limit, a header check and
 * a pixel limit, so a refused picture costs no decoding. Reading a size parses the header of a PNG
 * and decodes other formats in full.
 */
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

// Converts a loaded surface (freed here) to RGBA pixels. A surface decoded as RGBA already (PNG
// files with an alpha channel) is copied as it is: a conversion would copy the whole picture once
// more (a title picture is 8 MB).
Result<ImagePixels> ToPixels(SDL_Surface* loaded, const std::string& path) {
  SDL_Surface* rgba = loaded;
  // When the format differs, the original is freed before the result is checked, so a failed
  // conversion leaves no surface behind.
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return Error{path + ": cannot convert the picture to RGBA: " + SDL_GetError()};
  }

  ImagePixels image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  SDL_LockSurface(rgba);
  const auto* source = static_cast<const uint8_t*>(rgba->pixels);
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one at a time because a surface's pitch may be larger than width * 4, while
    // the result has no padding between rows.
    std::memcpy(image.rgba.data() + static_cast<size_t>(y) * rowBytes, source + static_cast<size_t>(y) * rgba->pitch,
                rowBytes);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

bool IsJpeg(std::string_view b) { return b.size() >= 3 && b[0] == '\xff' && b[1] == '\xd8' && b[2] == '\xff'; }

}  // namespace

void ImageFile::StartDecoders() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

Result<ImagePixels> ImageFile::Load(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return Error{path + ": cannot read the picture: " + IMG_GetError()};
  return ToPixels(loaded, path);
}

std::optional<ImageSize> ImageFile::HeaderSize(std::string_view b) {
  const auto* u = reinterpret_cast<const unsigned char*>(b.data());
  // 24 bytes reach just past the height: signature at 0, chunk length at 8, "IHDR" at 12, width at
  // 16, height at 20.
  if (b.size() >= 24 && std::memcmp(u, kPngSignature.data(), kPngSignature.size()) == 0 &&
      std::memcmp(u + 12, "IHDR", 4) == 0) {
    // Clearing the top bit keeps both numbers from turning negative as int. A zero still comes
    // through, and Decode refuses it.
    return ImageSize{static_cast<int>(ReadBigEndian32(u + 16) & 0x7fffffff), static_cast<int>(ReadBigEndian32(u + 20) & 0x7fffffff)};
  }
  if (!IsJpeg(b)) return std::nullopt;
  // Walk the JPEG segments to the first start-of-frame marker, which holds the size.
  size_t i = 2;
  // The furthest byte read below is i + 8, so this bound keeps each read inside the buffer.
  while (i + 9 < b.size()) {
    if (u[i] != 0xff) return std::nullopt;
    const unsigned char marker = u[i + 1];
    // These markers stand alone with no length field, so only their two bytes are skipped.
    if (marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
      i += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker's two. A first segment at 2 with
    // length 16 puts the next marker at 2 + 2 + 16 = 20.
    const size_t length = (size_t{u[i + 2]} << 8) | u[i + 3];
    // C4, C8 and CC lie in the same range but do not start a frame: C4 holds Huffman tables and CC
    // arithmetic coding settings.
    const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    // Height is stored before width. Height bytes 04 38 give 4 * 256 + 56 = 1080.
    if (frame) return ImageSize{(int{u[i + 7]} << 8) | u[i + 8], (int{u[i + 5]} << 8) | u[i + 6]};
    // A length below 2 cannot cover its own field, so the segment is malformed and the walk gives
    // up.
    if (length < 2) return std::nullopt;
    i += 2 + length;
  }
  return std::nullopt;
}

Result<ImagePixels> ImageFile::Decode(std::string_view bytes, size_t maxBytes, uint64_t maxPixels, const std::string& what) {
  if (bytes.size() > maxBytes)
    return Error{what + ": the picture is " + std::to_string(bytes.size()) + " bytes, more than " + std::to_string(maxBytes)};
  const std::optional<ImageSize> size = HeaderSize(bytes);
  if (!size) return Error{what + ": not a PNG or JPEG picture"};
  // Widened before multiplying: 65536 x 65536 is 4294967296, which 32 bits cannot hold.
  const uint64_t pixels = static_cast<uint64_t>(size->width) * static_cast<uint64_t>(size->height);
  if (size->width <= 0 || size->height <= 0 || pixels > maxPixels)
    return Error{what + ": a picture of " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                 " pixels is refused (at most " + std::to_string(maxPixels) + ")"};
  // SDL reads the caller's bytes in place, so they must stay alive until the load returns.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return Error{what + ": " + SDL_GetError()};
  // The 1 hands rw to SDL_image, which closes it on failure as well.
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) return Error{what + ": cannot decode the picture: " + IMG_GetError()};
  // The decoder may disagree with a forged header: check what it made, too.
  if (static_cast<uint64_t>(loaded->w) * static_cast<uint64_t>(loaded->h) > maxPixels) {
    SDL_FreeSurface(loaded);
    return Error{what + ": the decoded picture is larger than its header said"};
  }
  return ToPixels(loaded, what);
}

Result<ImageSize> ImageFile::ReadSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{path + ": cannot open the picture"};
  std::array<unsigned char, 24> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  // A file shorter than 24 bytes fails the count and goes to the full decoding below, which
  // reports what is wrong with it.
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
  // The surface borrows the caller's pixels, so freeing it leaves them alone. Rows must be packed,
  // width * 4 bytes apart.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(rgbaPixels), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return Error{path + ": cannot wrap the pixels: " + SDL_GetError()};
  const int rc = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) return Error{path + ": cannot write the PNG: " + IMG_GetError()};
  return {};
}

}  // namespace engine
