#pragma once
// Positional formatting in the style the game's texts use: "ChatData{0} is not found".
// {n} is replaced by the n-th argument; "{{" and "}}" stand for single braces. A placeholder
// without an argument is kept as written, so a bad text never throws while formatting.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string FormatPositional(std::string_view pattern, const std::vector<std::string>& args);

template <typename T>
std::string ToText(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else {
    std::ostringstream out;
    out << value;
    return out.str();
  }
}

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return FormatPositional(pattern, {ToText(args)...});
}

// Concatenates the arguments as text: Concat("id ", 5, " missing") == "id 5 missing".
template <typename... Args>
std::string Concat(const Args&... args) {
  std::string out;
  ((out += ToText(args)), ...);
  return out;
}

}  // namespace engine
