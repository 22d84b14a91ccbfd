/*
 * Checks and repairs UTF-8 text. ValidPrefix races over the well-formed start; if that is the
 * whole text, SanitizeUtf8 returns a plain copy. Otherwise it keeps the prefix and goes on
 * sequence by sequence with SequenceAt, which also says how many bytes one replacement covers.
 */
#include "engine/core/Utf8.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed sequence at i, or 0 when it is ill-formed; then *consumed is
// the length of its maximal ill-formed subpart (at least 1), which one U+FFFD replaces.
size_t SequenceAt(std::string_view s, size_t i, size_t* consumed) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t lead = byte(i);
  if (lead < 0x80) return 1;
  size_t need = 0;
  // These bounds apply to the second byte only; later bytes may be anything from 80 to BF.
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  // C0 and C1 are left out because they could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    // After E0 a second byte below A0 would be overlong; after ED one above 9F would be a
    // surrogate.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
    // U+10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    *consumed = 1;
    return 0;
  }
  for (size_t k = 1; k <= need; ++k) {
    if (i + k >= s.size()) {
      *consumed = k;
      return 0;
    }
    const uint8_t b = byte(i + k);
    const uint8_t lo = k == 1 ? low : 0x80;
    const uint8_t hi = k == 1 ? high : 0xBF;
    // The offending byte is not consumed, as it may start a new sequence: E2 82 41 fails at k = 2,
    // so two bytes become one replacement and the 41 survives as "A".
    if (b < lo || b > hi) {
      *consumed = k;
      return 0;
    }
  }
  return need + 1;
}

// The length of the valid prefix: ASCII eight bytes at a time, other sequences one by one.
size_t ValidPrefix(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    if (i + 8 <= n) {
      uint64_t word;
      // memcpy reads the word at any alignment. The mask picks the top bit of all eight bytes,
      // which is clear in ASCII.
      std::memcpy(&word, p + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    const unsigned c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    const auto cont = [&](size_t k) { return (p[k] & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF) {
      if (i + 1 < n && cont(i + 1)) {
        i += 2;
        continue;
      }
      return i;
    }
    if (c >= 0xE0 && c <= 0xEF) {
      if (i + 2 < n && cont(i + 2)) {
        const unsigned second = p[i + 1];
        const unsigned low = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = c == 0xED ? 0x9F : 0xBF;
        if (second >= low && second <= high) {
          i += 3;
          continue;
        }
      }
      return i;
    }
    // Four-byte sequences and bytes that cannot lead one are left to the general check.
    size_t consumed = 0;
    const size_t length = SequenceAt(bytes, i, &consumed);
    if (length == 0) return i;
    i += length;
  }
  return n;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) { return ValidPrefix(bytes) == bytes.size(); }

std::string SanitizeUtf8(std::string_view bytes) {
  size_t i = ValidPrefix(bytes);
  if (i == bytes.size()) return std::string(bytes);

  std::string out(bytes.substr(0, i));
  // A replacement takes three bytes and may stand for a single one, so the text can grow; the
  // extra 8 cover a few of these.
  out.reserve(bytes.size() + 8);
  while (i < bytes.size()) {
    size_t consumed = 0;
    const size_t n = SequenceAt(bytes, i, &consumed);
    if (n == 0) {
      out += kReplacement;
      i += consumed;
    } else {
      out.append(bytes.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace engine
