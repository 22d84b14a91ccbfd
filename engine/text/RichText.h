#pragma once
// Rich-text markup: <size=N> (canvas units), <size=> (the element's own size), <color=#RRGGBBAA>,
// <color=#RRGGBB>, <color=name>, <b>, each closed by </size>, </color>, </b>. Tags nest; an open
// tag without its closing tag lasts to the end of the text. Anything else that looks like a tag
// (an unknown name, a bad value, a closing tag that closes nothing) is shown as text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/RenderDevice.h"

namespace engine::text {

struct StyledSpan {
  size_t begin = 0;  // byte offsets into RichText::plain
  size_t end = 0;
  float size = 0;
  Color color;
  bool bold = false;
  bool operator==(const StyledSpan&) const = default;
};

struct RichText {
  std::string plain;              // the text without its tags
  std::vector<StyledSpan> spans;  // cover `plain` in order, without gaps; empty when plain is empty
};

struct BaseStyle {
  float size = 36;
  Color color{0, 0, 0, 255};
  bool bold = false;
};

// With markup false the whole text is one span of the base style.
RichText ParseRichText(std::string_view text, const BaseStyle& base, bool markup = true);

// A colour by name (red, green, grey, ...) or #RRGGBB / #RRGGBBAA; false when it is neither.
bool ParseColor(std::string_view value, Color* out);

}  // namespace engine::text
