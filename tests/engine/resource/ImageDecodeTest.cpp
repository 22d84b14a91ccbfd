// Pictures decoded from memory (downloads): the byte and pixel caps apply before decoding.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FileRead.h"
#include "engine/resource/ImageFile.h"

namespace {

// Builds the start of a PNG: the signature, the header chunk's length and name, then width and
// height with the highest byte first. No picture data follows, so a refusal for its size can only
// come from reading the header.
std::string PngHeader(uint32_t width, uint32_t height) {
  // The length 16 is given because the literal contains zero bytes, at which a plain C string
  // would end.
  std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>((v >> shift) & 0xff));
  return b + std::string(16, '\0');
}

TEST(ImageDecodeTest, CapsApplyBeforeDecoding) {
  auto real = engine::ReadWholeFile(std::string(VELM_SOURCE_DIR) +
                                    "/server/static/RecommendationGamesLink/Velm/Atlas/Banner/promo_paper_kites.png");
  ASSERT_TRUE(real.Ok());
  struct Case {
    const char* name;
    std::string bytes;
    size_t maxBytes;
    uint64_t maxPixels;
    const char* error;  // nullptr: decodes
  };
  // The real picture has 1000 x 300 = 300000 pixels, which fits under 1 << 20 but not under 1000.
  // Its first 200 bytes still pass as a PNG within the caps, so that case fails only in the
  // decoding.
  const Case cases[] = {
      {"a real picture", real.Value(), 1u << 20, 1u << 20, nullptr},
      {"too many bytes", real.Value(), 100, 1u << 20, "more than 100"},
      {"too many pixels by its header", PngHeader(40000, 40000), 1u << 20, 1u << 22, "is refused"},
      {"too many pixels", real.Value(), 1u << 20, 1000, "is refused"},
      {"not a picture", "<html>no</html>", 1u << 20, 1u << 20, "not a PNG or JPEG"},
      {"a truncated picture", real.Value().substr(0, 200), 1u << 20, 1u << 20, "cannot decode"},
  };
  for (const Case& c : cases) {
    auto decoded = engine::ImageFile::Decode(c.bytes, c.maxBytes, c.maxPixels, "pic");
    if (!c.error) {
      ASSERT_TRUE(decoded.Ok()) << c.name << ": " << decoded.ErrorMessage();
      EXPECT_EQ(decoded.Value().width, 1000) << c.name;
      EXPECT_EQ(decoded.Value().height, 300) << c.name;
      continue;
    }
    ASSERT_FALSE(decoded.Ok()) << c.name;
    EXPECT_NE(decoded.ErrorMessage().find(c.error), std::string::npos) << c.name << ": " << decoded.ErrorMessage();
  }
  static const char kJpeg[] =
      "\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
      "\xff\xc0\x00\x11\x08\x01\x2c\x03\xe8\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01";
  // Leaves out the literal's closing zero but keeps the zero bytes inside.
  const std::string jpegHead(kJpeg, sizeof kJpeg - 1);
  auto size = engine::ImageFile::HeaderSize(jpegHead);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, 1000);
  EXPECT_EQ(size->height, 300);
}

}  // namespace
