/*
 * Expands placeholders in one pass from left to right. Inserted arguments are not scanned again,
 * so braces inside them stay as they are.
 */
#include "engine/core/Format.h"

#include <cctype>

namespace engine {

std::string FormatPositional(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Doubled braces are tested before placeholders, so "{{0}}" becomes "{0}" and no argument is
    // used.
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c == '{') {
      size_t j = i + 1;
      size_t index = 0;
      bool digits = false;
      while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j]))) {
        index = index * 10 + static_cast<size_t>(pattern[j] - '0');
        digits = true;
        ++j;
      }
      // Otherwise just the brace is copied below and scanning goes on at the next character.
      if (digits && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
        out += args[index];
        i = j;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace engine
