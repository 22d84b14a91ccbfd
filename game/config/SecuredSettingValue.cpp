#include "game/config/SecuredSettingValue.h"

#include <string_view>

#include "game/tables/SettingValue.h"

namespace CoreSystem {

namespace {
// The UTF-8 forms of the white space outside ASCII (Unicode White_Space): a key copied out of a
// spreadsheet often carries a no-break or ideographic space.
constexpr std::string_view kWideBlanks[] = {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
    "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};

bool IsAsciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The length of the white space that `text` starts with (or ends with), 0 when there is none.
size_t BlankAtFront(std::string_view text) {
  if (text.empty()) return 0;
  if (IsAsciiBlank(text.front())) return 1;
  for (std::string_view blank : kWideBlanks) {
    if (text.starts_with(blank)) return blank.size();
  }
  return 0;
}

size_t BlankAtBack(std::string_view text) {
  if (text.empty()) return 0;
  if (IsAsciiBlank(text.back())) return 1;
  for (std::string_view blank : kWideBlanks) {
    if (text.ends_with(blank)) return blank.size();
  }
  return 0;
}
}  // namespace

std::string TrimSettingKey(const std::string& key) {
  std::string_view text = key;
  while (const size_t n = BlankAtFront(text)) text.remove_prefix(n);
  while (const size_t n = BlankAtBack(text)) text.remove_suffix(n);
  return std::string(text);
}

SecuredSettingValue::SecuredSettingValue(const ::SettingValue& record)
    : _key(TrimSettingKey(record.key)),
      _intValue(record.intValue),
      _floatValue(record.floatValue),
      _stringValue(record.stringValue) {}

}  // namespace CoreSystem
