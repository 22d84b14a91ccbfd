#pragma once
#include <optional>
#include <string_view>
// Reading and writing picture files (PNG through SDL_image). The only place of the resource
// module that touches SDL; everything above works on plain RGBA pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

struct ImageSize {
  int width = 0;
  int height = 0;
};

struct ImagePixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // 8-bit RGBA, row after row, non-premultiplied
};

class ImageFile {
 public:
  // Decodes a picture file into RGBA pixels.
  static Result<ImagePixels> Load(const std::string& path);
  // Readies the PNG and JPEG decoders. SDL_image readies each on its first use without a lock:
  // call this on one thread before decoding on several at once.
  static void StartDecoders();
  // Decodes a PNG or JPEG picture held in memory (a download), refusing before any decoding a
  // file larger than maxBytes, another format, or a picture over maxPixels pixels by its header.
  // what names the picture in errors.
  static Result<ImagePixels> Decode(std::string_view bytes, size_t maxBytes, uint64_t maxPixels, const std::string& what);
  // The size a PNG or JPEG header gives, without decoding; none for other formats.
  static std::optional<ImageSize> HeaderSize(std::string_view bytes);
  // The size of a picture without decoding it: PNG files are read from their header only;
  // other formats are decoded and freed.
  static Result<ImageSize> ReadSize(const std::string& path);
  // Writes RGBA pixels as a PNG file (tools and tests make pictures with it).
  static Status SavePNG(const std::string& path, int width, int height, const void* rgbaPixels);
};

}  // namespace engine
