/*
 * Turns the text of a node file into records and a list of errors, going on after a bad record so
 * that one pass can report many faults. ParseNodeFile cuts the text into lines, checks them all
 * for UTF-8 before reading a record, then gives each line after the header that is not blank to a
 * RecordReader. The reader writes into the same error list as its caller, and a line that adds an
 * error there yields no record. Lines and fields are views, so the text must stay alive during the
 * parse.
 */
#include "game/graph/NodeFile.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/core/Format.h"
#include "engine/core/Utf8.h"
#include "game/util/PelUtil.h"

namespace Timeline3 {
namespace {

using pelkit::util::PelUtil;

constexpr const char* kFieldNames[] = {"number", "children", "size", "offset", "align"};
// Must equal the length of kFieldNames, which is indexed by the number of fields found.
constexpr size_t kFieldCount = 5;

// Views into text: the file is read without copying its lines and fields.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  // Empty pieces are kept: "a||b" split at "|" gives three, a text ending in the separator gives
  // an empty last one, and an empty text gives one empty piece.
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    pieces.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return pieces;
}

// A finite decimal number, the whole text.
std::optional<float> ParseDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  float value = 0;
  const char* first = text.data();
  // from_chars takes a minus sign but no plus, so a leading plus is stepped over.
  if (*first == '+') ++first;
  // The fixed format has no exponent: "1e3" stops after the 1, and the end check refuses it. The
  // finite check is for "inf" and "nan", which from_chars accepts.
  auto [end, ec] = std::from_chars(first, text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The reader of one record line; adds its errors with the line's number.
class RecordReader {
 public:
  RecordReader(int line, const Configuration& config, std::vector<NodeFileError>& errors)
      : line_(line), config_(config), errors_(errors) {}

  std::optional<NodeData> Read(std::string_view text) {
    std::vector<std::string_view> fields = SplitAt(PelUtil::TrimView(text), '|');
    if (fields.size() < kFieldCount) {
      // The count of fields found is also the index of the first missing name: three fields give
      // "offset" and missing field 4.
      Fail(kFieldNames[fields.size()], engine::Format("missing field {0} (a record has {1} fields separated by '|')",
                                                      fields.size() + 1, kFieldCount));
      return std::nullopt;
    }
    if (fields.size() > kFieldCount) {
      Fail("", engine::Format("{0} fields, a record has {1} separated by '|'", fields.size(), kFieldCount));
      return std::nullopt;
    }
    for (std::string_view& field : fields) field = PelUtil::TrimView(field);
    // The list may already hold errors of earlier lines, so growth, not emptiness, shows whether
    // this line failed.
    const size_t errorsBefore = errors_.size();

    const std::optional<int> number = PelUtil::ParseInt(fields[0]);
    if (!number) Fail("number", engine::Format("'{0}' is not a whole number", std::string(fields[0])));
    // The 0 stands in for an unreadable number; its error keeps the record from being returned.
    NodeData data(number.value_or(0));
    data.SetLine(line_);
    for (std::string_view item : SplitAt(fields[1], ',')) {
      const std::string_view child = PelUtil::TrimView(item);
      if (child.empty()) continue;
      if (const std::optional<int> value = PelUtil::ParseInt(child)) {
        data.AddChild(*value);
      } else {
        Fail("children", engine::Format("'{0}' is not a whole number", std::string(child)));
      }
    }
    const std::vector<float> size = Numbers("size", fields[2], /*negativeAllowed=*/false);
    // A size of "0,50" gives the unit width and 50; with no pair of values, height stays 0 and
    // becomes the unit height below.
    float width = config_.UnitWidth, height = 0;
    if (size.size() == 2) {
      width = size[0] == 0 ? config_.UnitWidth : size[0];
      height = size[1];
    }
    data.SetSize(width, height == 0 ? config_.UnitHeight : height);
    const std::vector<float> offset = Numbers("offset", fields[3], /*negativeAllowed=*/true);
    if (offset.size() == 2) data.SetOffsetPosition(offset[0], offset[1]);
    const std::string_view align = fields[4];
    if (align == "L") {
      data.SetAlign(Align::Left);
    } else if (align == "C") {
      data.SetAlign(Align::Center);
    } else if (align == "R") {
      data.SetAlign(Align::Right);
    } else if (!align.empty()) {
      Fail("align", engine::Format("'{0}' is not L, C or R", std::string(align)));
    }
    // Checked last, so that faults in several fields of one line are all reported.
    if (errors_.size() != errorsBefore) return std::nullopt;
    return data;
  }

 private:
  // The items of a "a,b" field; an empty field has none.
  std::vector<float> Numbers(const char* field, std::string_view text, bool negativeAllowed) {
    std::vector<float> values;
    if (text.empty()) return values;
    // Unlike in the children field, an empty item is an error here: "10," yields "10" and an empty
    // piece that is no number.
    for (std::string_view item : SplitAt(text, ',')) {
      const std::string piece(PelUtil::TrimView(item));
      const std::optional<float> value = ParseDecimal(piece);
      if (!value) {
        Fail(field, engine::Format("'{0}' is not a decimal number", piece));
      } else if (!negativeAllowed && *value < 0) {
        Fail(field, engine::Format("'{0}' is a negative size", piece));
      } else {
        values.push_back(*value);
      }
    }
    return values;
  }

  void Fail(std::string field, std::string message) {
    errors_.push_back({line_, std::move(field), std::move(message)});
  }

  int line_;
  const Configuration& config_;
  std::vector<NodeFileError>& errors_;
};

}  // namespace

std::string NodeFileError::Describe() const {
  std::string text = line > 0 ? "line " + std::to_string(line) : std::string("the file");
  if (!field.empty()) text += ", field " + field;
  return text + ": " + message;
}

NodeFile ParseNodeFile(std::string_view text, const Configuration& config) {
  NodeFile file;
  std::vector<std::string_view> lines = SplitAt(text, '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();  // the newline that ends the last line
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].empty() && lines[i].back() == '\r') lines[i].remove_suffix(1);
    if (!engine::IsValidUtf8(lines[i])) {
      file.errors.push_back({static_cast<int>(i) + 1, "", "not valid UTF-8 text"});
      return file;
    }
  }
  if (lines.empty()) {
    file.errors.push_back({0, "", "the file is empty: a header line and at least one record are needed"});
    return file;
  }
  if (lines.size() == 1) {
    file.errors.push_back({1, "", "only a header line: at least one record is needed"});
    return file;
  }
  // Only accepted records enter this map, and emplace never overwrites, so every repeat names the
  // first accepted line.
  std::unordered_map<int, int> lineOfNumber;
  for (size_t i = 1; i < lines.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    if (PelUtil::TrimView(lines[i]).empty()) {
      file.errors.push_back({line, "", "a blank line (every line after the header is one record)"});
      continue;
    }
    RecordReader reader(line, config, file.errors);
    std::optional<NodeData> record = reader.Read(lines[i]);
    if (!record) continue;
    auto [it, added] = lineOfNumber.emplace(record->index(), line);
    if (!added) {
      file.errors.push_back(
          {line, "number", engine::Format("node {0} is already on line {1}", record->index(), it->second)});
      continue;
    }
    file.records.push_back(std::move(*record));
  }
  return file;
}

}  // namespace Timeline3
