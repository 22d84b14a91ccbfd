// Interim measuring by character count, so the layers above can be built and tested while the
// shaping text system is written; it is replaced as a whole by that implementation.
#include <algorithm>

#include "engine/text/TextLayout.h"

namespace engine::text {

TextSystem& TextSystem::Instance() {
  static TextSystem system;
  return system;
}

Status TextSystem::LoadManifest(const std::string&) { return {}; }

TextMetrics TextSystem::Measure(const std::string& text, const TextStyle& style, float width) {
  const float advance = style.fontSize * 0.55f;
  const float lineHeight = style.fontSize * 1.3f * style.lineSpacing;
  TextMetrics m;
  int lines = 1;
  float lineWidth = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;
    if (c == '\n') { m.preferredWidth = std::max(m.preferredWidth, lineWidth); lineWidth = 0; ++lines; continue; }
    lineWidth += advance;
  }
  m.preferredWidth = std::max(m.preferredWidth, lineWidth);
  int wrapped = lines;
  if (width > 0 && m.preferredWidth > width) wrapped = lines + static_cast<int>(m.preferredWidth / width);
  m.lineCount = wrapped;
  m.preferredHeight = wrapped * lineHeight;
  return m;
}

RasterText TextSystem::Rasterize(const std::string&, const TextStyle&, float width, float height, float scale) {
  RasterText r;
  r.width = std::max(1, static_cast<int>(width * scale));
  r.height = std::max(1, static_cast<int>(height * scale));
  r.rgba.assign(static_cast<size_t>(r.width) * r.height * 4, 0);
  return r;
}

}  // namespace engine::text
