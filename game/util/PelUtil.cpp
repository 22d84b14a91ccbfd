#include "game/util/PelUtil.h"

#include <charconv>

namespace pelkit::util {
namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The UTF-8 forms of the white space outside ASCII (Unicode White_Space): a key copied out of a
// spreadsheet often carries a no-break or ideographic space.
constexpr std::string_view kWideBlanks[] = {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
    "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};

// The length of the white space that `text` starts with (or ends with), 0 when there is none.
size_t BlankAtFront(std::string_view text) {
  if (text.empty()) return 0;
  if (IsBlank(text.front())) return 1;
  if (static_cast<unsigned char>(text.front()) < 0x80) return 0;  // every wide blank starts with a lead byte
  for (std::string_view blank : kWideBlanks) {
    if (text.starts_with(blank)) return blank.size();
  }
  return 0;
}

size_t BlankAtBack(std::string_view text) {
  if (text.empty()) return 0;
  if (IsBlank(text.back())) return 1;
  if (static_cast<unsigned char>(text.back()) < 0x80) return 0;  // and ends with a continuation byte
  for (std::string_view blank : kWideBlanks) {
    if (text.ends_with(blank)) return blank.size();
  }
  return 0;
}

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(sep, start);
    if (end == std::string::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}
}  // namespace

std::string_view PelUtil::TrimView(std::string_view text) {
  while (const size_t n = BlankAtFront(text)) text.remove_prefix(n);
  while (const size_t n = BlankAtBack(text)) text.remove_suffix(n);
  return text;
}

std::string PelUtil::Trim(std::string_view text) { return std::string(TrimView(text)); }

std::optional<int> PelUtil::ParseInt(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::vector<int>> PelUtil::StringSplit2Int(const std::optional<std::string>& _str, char _sep) {
  if (!_str) return std::nullopt;
  std::vector<int> numbers;
  for (const std::string& piece : Split(*_str, _sep)) {
    if (auto n = ParseInt(piece)) numbers.push_back(*n);
  }
  return numbers;
}

std::optional<std::vector<std::string>> PelUtil::StringSplit(const std::optional<std::string>& _ori, char _sep,
                                                             int /*_count*/) {
  if (!_ori) return std::nullopt;
  return Split(*_ori, _sep);
}

}  // namespace pelkit::util
