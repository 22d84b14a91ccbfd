/*
 * Turns marked-up text into plain bytes and styled spans in one pass from left to right.
 * ParseRichText cuts out what lies between angle brackets, ParseTag decides whether it is a tag,
 * and ParseColor reads colour values. A tag changes the running style only after the span before
 * it has been closed. Whatever is refused goes into the plain text, so parsing has no error
 * result.
 */
#include "engine/text/RichText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/platform/HexColor.h"

namespace engine::text {
namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

// The colour names rich text commonly uses, with their usual web values.
constexpr std::array<NamedColor, 24> kNamedColors{{
    {"aqua", {0, 255, 255, 255}},     {"black", {0, 0, 0, 255}},        {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},    {"cyan", {0, 255, 255, 255}},     {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}},  {"green", {0, 128, 0, 255}},      {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},   {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
    {"magenta", {255, 0, 255, 255}},  {"maroon", {128, 0, 0, 255}},     {"navy", {0, 0, 128, 255}},
    {"olive", {128, 128, 0, 255}},    {"orange", {255, 165, 0, 255}},   {"purple", {128, 0, 128, 255}},
    {"red", {255, 0, 0, 255}},        {"silver", {192, 192, 192, 255}}, {"teal", {0, 128, 128, 255}},
    {"white", {255, 255, 255, 255}},  {"yellow", {255, 255, 0, 255}},   {"pink", {255, 192, 203, 255}},
}};

std::string_view Unquote(std::string_view v) {
  // The length check keeps a lone quote from counting as both the opening and the closing mark.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

enum class TagKind { Size, Color, Bold };

struct Tag {
  TagKind kind;
  bool closing = false;
  float size = 0;  // for <size=N>; 0 with ownSize for <size=>
  bool ownSize = false;
  Color color;
};

std::optional<Tag> ParseTag(std::string_view body) {
  Tag tag;
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
    if (body == "size") tag.kind = TagKind::Size;
    else if (body == "color") tag.kind = TagKind::Color;
    else if (body == "b") tag.kind = TagKind::Bold;
    else return std::nullopt;
    return tag;
  }
  if (body == "b") {
    tag.kind = TagKind::Bold;
    return tag;
  }
  const size_t eq = body.find('=');
  // Apart from b, an opening tag needs an equals sign: size alone is refused, while size= with
  // nothing after it selects the base size.
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string_view name = body.substr(0, eq);
  const std::string_view value = Unquote(body.substr(eq + 1));
  if (name == "size") {
    tag.kind = TagKind::Size;
    if (value.empty()) {
      tag.ownSize = true;
      return tag;
    }
    float size = 0;
    const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
    // from_chars stops at the first character it cannot use and also accepts inf and nan, so 12px
    // fails the end-pointer test and inf fails isfinite.
    if (ec != std::errc() || ptr != value.data() + value.size() || !std::isfinite(size) || size <= 0 || size > 1000) {
      return std::nullopt;
    }
    tag.size = size;
    return tag;
  }
  if (name == "color") {
    tag.kind = TagKind::Color;
    if (!ParseColor(value, &tag.color)) return std::nullopt;
    return tag;
  }
  return std::nullopt;
}

}  // namespace

bool ParseColor(std::string_view value, Color* out) {
  if (!value.empty() && value.front() == '#') {
    // out is written only on success, so the caller's colour is untouched when the result is
    // false.
    const std::optional<Color> color = ParseHexColor(value);
    if (color) *out = *color;
    return color.has_value();
  }
  for (const auto& named : kNamedColors) {
    if (named.name.size() != value.size()) continue;
    bool same = true;
    for (size_t i = 0; i < value.size() && same; ++i) {
      // Setting bit 0x20 turns an ASCII capital into its small letter ('R' 0x52 becomes 'r' 0x72),
      // so Red matches; the table's names must stay in lower case.
      same = named.name[i] == static_cast<char>(value[i] | 0x20);
    }
    if (same) {
      *out = named.color;
      return true;
    }
  }
  return false;
}

RichText ParseRichText(std::string_view text, const BaseStyle& base, bool markup) {
  RichText out;
  StyledSpan current{0, 0, base.size, base.color, base.bold};
  if (!markup) {
    out.plain.assign(text);
    current.end = out.plain.size();
    if (current.end > 0) out.spans.push_back(current);
    return out;
  }

  // Each open tag of a kind remembers the value it replaced.
  std::vector<float> sizes;
  // Sizes and colours have separate stacks, so tags of different kinds may close in crossed order
  // without disturbing each other.
  std::vector<Color> colors;
  // Bold needs only a count, since an open bold tag can have just one value.
  int boldDepth = 0;

  // Ends the running span at the current output position. It has to run before current changes
  // style, or the text already collected would take the new style.
  auto close = [&]() {
    current.end = out.plain.size();
    if (current.end > current.begin) {
      // A tag pair around nothing leaves no seam: in "a", bold on, bold off, "b", the spans 0-1
      // and 1-2 have equal style and become 0-2.
      if (!out.spans.empty() && out.spans.back().end == current.begin && out.spans.back().size == current.size &&
          out.spans.back().color == current.color && out.spans.back().bold == current.bold) {
        out.spans.back().end = current.end;
      } else {
        out.spans.push_back(current);
      }
    }
    current.begin = out.plain.size();
  };

  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const size_t end = text.find('>', i + 1);
      if (end != std::string_view::npos) {
        const auto tag = ParseTag(text.substr(i + 1, end - i - 1));
        bool applied = false;
        if (tag) {
          switch (tag->kind) {
            case TagKind::Size:
              if (!tag->closing) {
                close();
                sizes.push_back(current.size);
                // The own size is the base size, not the enclosing tag's: with base 36, an empty
                // size inside size=50 gives 36, and its closing tag returns to 50.
                current.size = tag->ownSize ? base.size : tag->size;
                applied = true;
              } else if (!sizes.empty()) {
                close();
                current.size = sizes.back();
                sizes.pop_back();
                applied = true;
              }
              break;
            case TagKind::Color:
              if (!tag->closing) {
                close();
                colors.push_back(current.color);
                current.color = tag->color;
                applied = true;
              } else if (!colors.empty()) {
                close();
                current.color = colors.back();
                colors.pop_back();
                applied = true;
              }
              break;
            case TagKind::Bold:
              if (!tag->closing) {
                close();
                ++boldDepth;
                current.bold = true;
                applied = true;
              } else if (boldDepth > 0) {
                close();
                --boldDepth;
                // Text that is bold in its base style stays bold after the last closing tag.
                current.bold = boldDepth > 0 || base.bold;
                applied = true;
              }
              break;
          }
        }
        if (applied) {
          i = end + 1;
          continue;
        }
      }
    }
    // A refused tag gives up only its '<' here and scanning resumes at the next byte, so a valid
    // tag that starts before the same '>' is still found.
    out.plain.push_back(text[i]);
    ++i;
  }
  close();
  return out;
}

}  // namespace engine::text
