#pragma once
// Small text routines that take the script values of chat records apart.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelkit::util {

class PelUtil {
 public:
  // The numbers among the pieces of _str split at every _sep (empty pieces count as pieces);
  // a piece that is not a decimal 32-bit integer (white space around it and a leading sign are
  // accepted) is skipped. None for an absent text.
  static std::optional<std::vector<int>> StringSplit2Int(const std::optional<std::string>& _str, char _sep);
  // The pieces of _ori split at every _sep, empty pieces included; _count does not limit the
  // split. None for an absent text.
  static std::optional<std::vector<std::string>> StringSplit(const std::optional<std::string>& _ori, char _sep,
                                                             int _count);
  // text without the white space at both ends, Unicode's included (a no-break or ideographic
  // space copied out of a spreadsheet).
  static std::string Trim(std::string_view text);
  // The same, as a view into `text` (no copy).
  static std::string_view TrimView(std::string_view text);
  // Parses a decimal 32-bit integer with optional white space around it and a leading sign.
  static std::optional<int> ParseInt(std::string_view text);
};

}  // namespace pelkit::util
