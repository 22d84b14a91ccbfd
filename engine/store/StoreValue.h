#pragma once
// The typed values both stores keep under string keys. The store knows no game types: a list
// of the game's records is a RecordList, a table whose columns are named and typed fields, and
// the game converts its records to and from it by field name.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

enum class ValueType { Int, Long, Bool, Float, String, IntList, RecordList, Foreign };
// The name a type has in the files ("int", "long", "bool", "float", "string", "int-list",
// "record-list"); a Foreign value answers its own type's name.
std::string_view ValueTypeName(ValueType type);

// One field of a record: the scalar types only.
enum class FieldType { Int, Bool, Float, String };
std::string_view FieldTypeName(FieldType type);
using FieldValue = std::variant<int32_t, bool, float, std::string>;

struct FieldSpec {
  std::string name;
  FieldType type = FieldType::Int;
  bool operator==(const FieldSpec&) const = default;
};

// A list of records of one kind. Every row holds one value per field, in the order of
// `fields`, of the field's type. Readers find fields by name, so a file written with fields in
// another order, with fields this build does not know, or without some, still reads.
struct RecordList {
  std::string recordType;          // the record's name, for people reading the file
  std::vector<FieldSpec> fields;
  std::vector<std::vector<FieldValue>> rows;

  // The column of a field, or -1 when the list has no such field.
  int FieldIndex(std::string_view name) const;
  bool operator==(const RecordList&) const = default;
};

// A value of a type this build does not know, written by another build: kept as its file text
// and written back unchanged, so the file stays readable and the value is not lost. Loading it
// as any type raises a type error.
struct ForeignValue {
  std::string typeName;  // the "type" the file gives
  std::string text;      // the whole entry as JSON text
  bool operator==(const ForeignValue&) const = default;
};

class Value {
 public:
  using Storage =
      std::variant<int32_t, int64_t, bool, float, std::string, std::vector<int32_t>, RecordList, ForeignValue>;

  Value() : storage_(int32_t{0}) {}
  Value(int32_t v) : storage_(v) {}                 // NOLINT: implicit by design
  Value(int64_t v) : storage_(v) {}                 // NOLINT
  Value(bool v) : storage_(v) {}                    // NOLINT
  Value(float v) : storage_(v) {}                   // NOLINT
  Value(std::string v) : storage_(std::move(v)) {}  // NOLINT
  Value(const char* v) : storage_(std::string(v)) {}  // NOLINT: never the bool overload
  Value(std::vector<int32_t> v) : storage_(std::move(v)) {}  // NOLINT
  Value(RecordList v) : storage_(std::move(v)) {}   // NOLINT
  Value(ForeignValue v) : storage_(std::move(v)) {}  // NOLINT

  ValueType Type() const { return static_cast<ValueType>(storage_.index()); }
  // The type's name in the files ("int", ...; a foreign value's own name).
  std::string TypeName() const;
  template <typename T>
  const T* Get() const { return std::get_if<T>(&storage_); }
  const Storage& Raw() const { return storage_; }
  bool operator==(const Value&) const = default;

 private:
  Storage storage_;
};

// The ValueType that holds a C++ type (for typed loads).
template <typename T> constexpr ValueType ValueTypeOf();
template <> constexpr ValueType ValueTypeOf<int32_t>() { return ValueType::Int; }
template <> constexpr ValueType ValueTypeOf<int64_t>() { return ValueType::Long; }
template <> constexpr ValueType ValueTypeOf<bool>() { return ValueType::Bool; }
template <> constexpr ValueType ValueTypeOf<float>() { return ValueType::Float; }
template <> constexpr ValueType ValueTypeOf<std::string>() { return ValueType::String; }
template <> constexpr ValueType ValueTypeOf<std::vector<int32_t>>() { return ValueType::IntList; }
template <> constexpr ValueType ValueTypeOf<RecordList>() { return ValueType::RecordList; }

}  // namespace engine
