#pragma once
// UTF-8 checks and clean-up for texts read from files (tables, stores).
#include <string>
#include <string_view>

namespace engine {

// The text with every invalid UTF-8 sequence replaced by U+FFFD, one replacement per maximal
// ill-formed subpart (the Unicode recommendation, which is also what the common runtimes do).
// Valid text is returned unchanged.
std::string SanitizeUtf8(std::string_view bytes);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

}  // namespace engine
