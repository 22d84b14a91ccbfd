#include "engine/store/StoreFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "engine/core/Utf8.h"
#include "engine/store/StoreError.h"

namespace engine {
namespace {

// Ordered, so a record list keeps its fields in the order the file gives them.
using json = nlohmann::ordered_json;

constexpr std::string_view kFormatName = "velm-store";
constexpr int kFormatVersion = 1;

// The checksum is the last member of the file: `, "checksum": "sha256:<64 hex digits>"}` and a
// line break. It covers every byte before that member, so any change to the values (a flipped
// bit, a renamed key or type) is seen. Readers of earlier builds ignore the member.
constexpr std::string_view kChecksumHead = ", \"checksum\": \"sha256:";
constexpr size_t kChecksumDigits = 64;

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

// The deepest nesting of arrays and objects in JSON text (strings skipped); stops counting
// once past `limit`.
int NestingDepth(std::string_view bytes, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// ---- reading -------------------------------------------------------------

class Reader {
 public:
  explicit Reader(std::string_view fileName) : file_(fileName) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw StoreError("store file " + std::string(file_) + " is damaged: " + what);
  }
  [[noreturn]] void FailKey(const std::string& key, const std::string& what) const {
    Fail("key \"" + key + "\": " + what);
  }

  int32_t ToInt(const json& v, const std::string& key) const {
    if (!v.is_number_integer()) FailKey(key, "expected a whole number");
    if (v.is_number_unsigned()) {
      const auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) FailKey(key, "number out of range for an int");
      return static_cast<int32_t>(u);
    }
    const auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
      FailKey(key, "number out of range for an int");
    }
    return static_cast<int32_t>(i);
  }
  int64_t ToLong(const json& v, const std::string& key) const {
    if (!v.is_number_integer()) FailKey(key, "expected a whole number");
    if (v.is_number_unsigned()) {
      const auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) FailKey(key, "number out of range for a long");
      return static_cast<int64_t>(u);
    }
    return v.get<int64_t>();
  }
  float ToFloat(const json& v, const std::string& key) const {
    if (!v.is_number()) FailKey(key, "expected a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) FailKey(key, "number out of range for a float");
    return static_cast<float>(d);
  }
  bool ToBool(const json& v, const std::string& key) const {
    if (!v.is_boolean()) FailKey(key, "expected true or false");
    return v.get<bool>();
  }
  std::string ToString(const json& v, const std::string& key) const {
    if (!v.is_string()) FailKey(key, "expected a text");
    return v.get<std::string>();
  }

  FieldType ToFieldType(const json& v, const std::string& key) const {
    if (v.is_string()) {
      const auto& name = v.get_ref<const std::string&>();
      for (FieldType t : {FieldType::Int, FieldType::Bool, FieldType::Float, FieldType::String}) {
        if (name == FieldTypeName(t)) return t;
      }
    }
    FailKey(key, "unknown field type " + v.dump());
  }

  FieldValue ToField(const json& v, FieldType type, const std::string& key) const {
    switch (type) {
      case FieldType::Int: return ToInt(v, key);
      case FieldType::Bool: return ToBool(v, key);
      case FieldType::Float: return ToFloat(v, key);
      case FieldType::String: return ToString(v, key);
    }
    FailKey(key, "unknown field type");
  }

  RecordList ToRecords(const json& entry, const std::string& key) const {
    RecordList list;
    if (auto it = entry.find("record"); it != entry.end()) list.recordType = ToString(*it, key);
    const auto fields = entry.find("fields");
    if (fields == entry.end() || !fields->is_object()) FailKey(key, "a record list needs an object \"fields\"");
    for (const auto& [name, type] : fields->items()) list.fields.push_back({name, ToFieldType(type, key)});
    const auto rows = entry.find("value");
    if (rows == entry.end() || !rows->is_array()) FailKey(key, "a record list needs an array \"value\"");
    list.rows.reserve(rows->size());
    for (size_t r = 0; r < rows->size(); ++r) {
      const json& item = (*rows)[r];
      if (!item.is_object()) FailKey(key, "record " + std::to_string(r) + " is not an object");
      std::vector<FieldValue> row;
      row.reserve(list.fields.size());
      for (const auto& field : list.fields) {
        const auto value = item.find(field.name);
        if (value == item.end()) FailKey(key, "record " + std::to_string(r) + " lacks field \"" + field.name + "\"");
        row.push_back(ToField(*value, field.type, key + "[" + std::to_string(r) + "]." + field.name));
      }
      list.rows.push_back(std::move(row));
    }
    return list;
  }

  static bool KnownFieldTypes(const json& entry) {
    const auto fields = entry.find("fields");
    if (fields == entry.end() || !fields->is_object()) return true;  // reported by ToRecords
    for (const auto& [name, type] : fields->items()) {
      if (!type.is_string()) return true;
      const auto& typeName = type.get_ref<const std::string&>();
      bool known = false;
      for (FieldType t : {FieldType::Int, FieldType::Bool, FieldType::Float, FieldType::String}) {
        known = known || typeName == FieldTypeName(t);
      }
      if (!known) return false;
    }
    return true;
  }

  static bool KnownType(const std::string& name) {
    for (ValueType t : {ValueType::Int, ValueType::Long, ValueType::Bool, ValueType::Float, ValueType::String,
                        ValueType::IntList, ValueType::RecordList}) {
      if (name == ValueTypeName(t)) return true;
    }
    return false;
  }

  Value ToValue(const json& entry, const std::string& key) const {
    if (!entry.is_object()) FailKey(key, "expected an object with \"type\" and \"value\"");
    const auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) FailKey(key, "missing \"type\"");
    const auto& name = type->get_ref<const std::string&>();
    // A type (or record field type) of another build: kept as it is.
    if (!KnownType(name) || (name == ValueTypeName(ValueType::RecordList) && !KnownFieldTypes(entry))) {
      return ForeignValue{name, entry.dump()};
    }
    if (name == ValueTypeName(ValueType::RecordList)) return ToRecords(entry, key);
    const auto value = entry.find("value");
    if (value == entry.end()) FailKey(key, "missing \"value\"");
    if (name == ValueTypeName(ValueType::Int)) return ToInt(*value, key);
    if (name == ValueTypeName(ValueType::Long)) return ToLong(*value, key);
    if (name == ValueTypeName(ValueType::Bool)) return ToBool(*value, key);
    if (name == ValueTypeName(ValueType::Float)) return ToFloat(*value, key);
    if (name == ValueTypeName(ValueType::String)) return ToString(*value, key);
    if (name == ValueTypeName(ValueType::IntList)) {
      if (!value->is_array()) FailKey(key, "expected an array of whole numbers");
      std::vector<int32_t> list;
      list.reserve(value->size());
      for (const auto& item : *value) list.push_back(ToInt(item, key));
      return list;
    }
    FailKey(key, "unknown type \"" + name + "\"");
  }

 private:
  std::string_view file_;
};

// ---- writing -------------------------------------------------------------


class Writer {
 public:
  std::string out;
  std::string error;

  void Text(std::string_view text, const std::string& key) {
    if (!IsValidUtf8(text)) {
      if (error.empty()) error = "key \"" + key + "\": the text is not valid UTF-8";
      return;
    }
    out += '"';
    // Plain runs are appended whole; only quotes, backslashes and control characters are escaped.
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c >= 0x20 && c != '"' && c != '\\') continue;
      out.append(text.data() + run, i - run);
      run = i + 1;
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        }
      }
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
  }
  void Int(int64_t v) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, end);
  }
  void Float(float v, const std::string& key) {
    if (!std::isfinite(v)) {
      if (error.empty()) error = "key \"" + key + "\": a float that is not finite cannot be stored";
      return;
    }
    // The shortest text that reads back to the same float.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, end);
  }
  void Bool(bool v) { out += v ? "true" : "false"; }

  void Field(const FieldValue& v, const std::string& key) {
    std::visit(
        [&](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, int32_t>) Int(x);
          else if constexpr (std::is_same_v<T, bool>) Bool(x);
          else if constexpr (std::is_same_v<T, float>) Float(x, key);
          else Text(x, key);
        },
        v);
  }

  void Entry(const std::string& key, const Value& value) {
    if (const auto* foreign = value.Get<ForeignValue>()) {
      out += foreign->text;
      return;
    }
    out += "{\"type\": \"";
    out += ValueTypeName(value.Type());
    out += '"';
    if (const auto* records = value.Get<RecordList>()) {
      Records(*records, key);
      out += '}';
      return;
    }
    out += ", \"value\": ";
    std::visit(
        [&](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) Int(x);
          else if constexpr (std::is_same_v<T, bool>) Bool(x);
          else if constexpr (std::is_same_v<T, float>) Float(x, key);
          else if constexpr (std::is_same_v<T, std::string>) Text(x, key);
          else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
            out += '[';
            for (size_t i = 0; i < x.size(); ++i) {
              if (i) out += ", ";
              Int(x[i]);
            }
            out += ']';
          }
        },
        value.Raw());
    out += '}';
  }

  void Records(const RecordList& list, const std::string& key) {
    out.reserve(out.size() + list.rows.size() * (8 + 24 * list.fields.size()));
    out += ", \"record\": ";
    Text(list.recordType, key);
    out += ", \"fields\": {";
    for (size_t f = 0; f < list.fields.size(); ++f) {
      if (f) out += ", ";
      Text(list.fields[f].name, key);
      out += ": \"";
      out += FieldTypeName(list.fields[f].type);
      out += '"';
    }
    out += "}, \"value\": [";
    // Each field's name as it is written before its value, formatted once for all rows.
    std::vector<std::string> names;
    names.reserve(list.fields.size());
    for (size_t f = 0; f < list.fields.size(); ++f) {
      Writer name;
      name.Text(list.fields[f].name, key);
      names.push_back((f ? ", " : "") + name.out + ": ");
    }
    for (size_t r = 0; r < list.rows.size(); ++r) {
      const auto& row = list.rows[r];
      if (row.size() != list.fields.size()) {
        if (error.empty()) error = "key \"" + key + "\": record " + std::to_string(r) + " does not match its fields";
        return;
      }
      out += r ? ",\n    {" : "\n    {";
      for (size_t f = 0; f < row.size(); ++f) {
        out += names[f];
        if (static_cast<FieldType>(row[f].index()) != list.fields[f].type) {
          if (error.empty()) error = "key \"" + key + "\": field \"" + list.fields[f].name + "\" has the wrong type";
          return;
        }
        Field(row[f], key);
      }
      out += '}';
    }
    out += list.rows.empty() ? "]" : "\n  ]";
  }
};

}  // namespace

std::string_view ValueTypeName(ValueType type) {
  switch (type) {
    case ValueType::Int: return "int";
    case ValueType::Long: return "long";
    case ValueType::Bool: return "bool";
    case ValueType::Float: return "float";
    case ValueType::String: return "string";
    case ValueType::IntList: return "int-list";
    case ValueType::RecordList: return "record-list";
    case ValueType::Foreign: return "foreign";
  }
  return "?";
}

std::string_view FieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::Int: return "int";
    case FieldType::Bool: return "bool";
    case FieldType::Float: return "float";
    case FieldType::String: return "string";
  }
  return "?";
}

std::string Value::TypeName() const {
  if (const auto* foreign = Get<ForeignValue>()) return foreign->typeName;
  return std::string(ValueTypeName(Type()));
}

int RecordList::FieldIndex(std::string_view name) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// The file carries a checksum member: it must stand last, as the writer puts it, and match.
void CheckChecksum(std::string_view bytes, const Reader& reader) {
  std::string_view text = bytes;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  const size_t tail = kChecksumHead.size() + kChecksumDigits + 2;  // the digits, then "}
  if (text.size() < tail || text.substr(text.size() - 2) != "\"}" ||
      text.substr(text.size() - tail, kChecksumHead.size()) != kChecksumHead) {
    reader.Fail("the checksum is not the file's last member");
  }
  const std::string_view stored = text.substr(text.size() - kChecksumDigits - 2, kChecksumDigits);
  if (Sha256Hex(text.substr(0, text.size() - tail)) != stored) {
    reader.Fail("the checksum does not match the content (the file was changed or damaged)");
  }
}

}  // namespace

StoreValues ParseStoreFile(std::string_view bytes, std::string_view fileName) {
  const Reader reader(fileName);
  if (bytes.size() > kMaxStoreFileBytes) reader.Fail("larger than " + std::to_string(kMaxStoreFileBytes) + " bytes");
  if (NestingDepth(bytes, kMaxStoreNesting) > kMaxStoreNesting) {
    reader.Fail("nested deeper than " + std::to_string(kMaxStoreNesting) + " levels");
  }
  const json document = json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) reader.Fail("not a JSON document (truncated or corrupted)");
  if (!document.is_object()) reader.Fail("the top level is not an object");
  const auto format = document.find("format");
  if (format == document.end() || !format->is_string() || format->get_ref<const std::string&>() != kFormatName) {
    reader.Fail("\"format\" is not \"" + std::string(kFormatName) + "\"");
  }
  if (document.contains("checksum")) CheckChecksum(bytes, reader);
  const auto values = document.find("values");
  if (values == document.end() || !values->is_object()) reader.Fail("missing the object \"values\"");
  StoreValues result;
  for (const auto& [key, entry] : values->items()) result.emplace(key, reader.ToValue(entry, key));
  return result;
}

Result<std::string> SerializeStoreEntry(const std::string& key, const Value& value) {
  Writer writer;
  writer.Text(key, key);
  writer.out += ": ";
  writer.Entry(key, value);
  if (!writer.error.empty()) return Error{writer.error};
  return std::move(writer.out);
}

std::string AssembleStoreFile(const std::vector<const std::string*>& entries) {
  size_t size = 64 + kChecksumHead.size() + kChecksumDigits;
  for (const std::string* entry : entries) size += entry->size() + 4;
  std::string out;
  out.reserve(size);
  out += "{\"format\": \"";
  out += kFormatName;
  out += "\", \"version\": ";
  out += std::to_string(kFormatVersion);
  out += ", \"values\": {";
  bool first = true;
  for (const std::string* entry : entries) {
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += *entry;
  }
  out += first ? "}" : "\n}";
  const std::string checksum = Sha256Hex(out);
  out += kChecksumHead;
  out += checksum;
  out += "\"}\n";
  return out;
}

Result<std::string> SerializeStoreFile(const StoreValues& values) {
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (const auto& [key, value] : values) {
    auto text = SerializeStoreEntry(key, value);
    if (!text) return text;
    texts.push_back(std::move(text).Value());
  }
  std::vector<const std::string*> entries;
  entries.reserve(texts.size());
  for (const auto& text : texts) entries.push_back(&text);
  return AssembleStoreFile(entries);
}

}  // namespace engine
