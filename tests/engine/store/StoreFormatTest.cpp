/*
 * Checks the text form of a store file through SerializeStoreFile and ParseStoreFile, mostly as a
 * round trip compared value by value. The two fail differently: serializing returns a failed
 * result, while parsing raises a StoreError that names the file. Values of an unknown type are
 * neither dropped nor treated as damage, but carried as foreign values and written out again.
 */
#include <gtest/gtest.h>

#include "engine/store/StoreError.h"
#include "engine/store/StoreFormat.h"

namespace engine {
namespace {

// Each row lists its values in the order of the fields, since a value is matched to its field by
// position. The texts contain quotes, a newline and multi-byte UTF-8, and 0.1f has no exact binary
// form, so careless escaping or rounding would break equality.
RecordList SampleRecords() {
  RecordList list;
  list.recordType = "Sample";
  list.fields = {{"id", FieldType::Int}, {"height", FieldType::Float}, {"flag", FieldType::Bool}, {"name", FieldType::String}};
  list.rows = {{int32_t{10000100}, 123.25f, true, std::string("a \"quoted\"\nline")},
               {int32_t{-7}, 0.1f, false, std::string("\xED\x95\x9C\xEA\xB8\x80 \xE0\xB8\x97")}};
  return list;
}

TEST(StoreFormat, EveryTypeReadsBackExactly) {
  StoreValues values;
  // The lowest int32_t, written as a subtraction because 2147483648 by itself does not fit an int.
  values.emplace("int", int32_t{-2147483647 - 1});
  // This is 2^53 + 1, the first whole number a double cannot hold; a parser that went through
  // double would return 9007199254740992.
  values.emplace("long", int64_t{9007199254740993});
  values.emplace("bool", true);
  values.emplace("float", 0.1f);
  values.emplace("string", "tab\there, nul-free \x01 control, Thai \xE0\xB8\x81");
  values.emplace("ints", std::vector<int32_t>{3, 1, 2});
  // An empty JSON array says nothing about its elements, so this list and the empty record list
  // below come back equal only if the type is stored beside the value.
  values.emplace("empty ints", std::vector<int32_t>{});
  values.emplace("records", SampleRecords());
  values.emplace("no records", RecordList{"None", {{"id", FieldType::Int}}, {}});
  values.emplace("\xEC\x97\xB4\xEC\x87\xA0 key", "");
  auto bytes = SerializeStoreFile(values);
  ASSERT_TRUE(bytes.Ok()) << bytes.ErrorMessage();
  EXPECT_EQ(ParseStoreFile(bytes.Value(), "sample"), values);
}

TEST(StoreFormat, ReadsFilesOfOtherWritersByFieldName) {
  // Fields in another order, a field this build does not know, whitespace and key order of a
  // hand-edited file.
  const std::string text = R"({
    "values": {
      "CharactersData": {"value": [{"isUnlocked": true, "extra": "x", "stat": 40}],
                         "fields": {"stat": "int", "extra": "string", "isUnlocked": "bool"},
                         "record": "CharacterData", "type": "record-list"},
      "ChatID": {"value": 20000100, "type": "int"},
      "speed": {"type": "float", "value": 2}
    },
    "version": 7, "format": "velm-store", "writer": "another build"
  })";
  const StoreValues values = ParseStoreFile(text, "other");
  const RecordList& records = *values.at("CharactersData").Get<RecordList>();
  ASSERT_EQ(records.rows.size(), 1u);
  // The column is looked up by name, because files may list the fields in any order and with extra
  // ones among them.
  EXPECT_EQ(records.rows[0][static_cast<size_t>(records.FieldIndex("stat"))], FieldValue(int32_t{40}));
  EXPECT_EQ(records.rows[0][static_cast<size_t>(records.FieldIndex("isUnlocked"))], FieldValue(true));
  EXPECT_EQ(*values.at("ChatID").Get<int32_t>(), 20000100);
  // The file says 2 without a decimal point; the declared type, not the spelling of the number,
  // makes it a float.
  EXPECT_EQ(*values.at("speed").Get<float>(), 2.0f);
}

TEST(StoreFormat, DamagedFilesRaiseAnErrorNamingFileAndKey) {
  // Opens the document and its values object, so a complete case ends in three braces: one each
  // for the entry, the values and the document.
  const std::string head = R"({"format": "velm-store", "version": 1, "values": {)";
  struct Case {
    std::string bytes;
    std::string expected;  // part of the message
  };
  // The numbers sit just past what each type holds: 2147483648 is one above the largest int32_t,
  // and 1e39 exceeds the largest float, about 3.4e38.
  const Case cases[] = {
      {"", "not a JSON document"},
      {head + R"("a": {"type": "int", "value": 1)", "not a JSON document"},  // truncated
      {"[1, 2]", "top level"},
      {R"({"format": "other", "values": {}})", "format"},
      {R"({"format": "velm-store"})", "values"},
      {head + R"("a": 5}})", "key \"a\""},
      {head + R"("a": {"type": "int"}}})", "missing \"value\""},
      {head + R"("a": {"type": "int", "value": 2147483648}}})", "out of range"},
      {head + R"("a": {"type": "int", "value": 1.5}}})", "whole number"},
      {head + R"("a": {"type": "bool", "value": 1}}})", "true or false"},
      {head + R"("a": {"type": "float", "value": 1e39}}})", "out of range"},
      {head + R"("a": {"type": "int-list", "value": [1, "2"]}}})", "whole number"},
      {head + R"("r": {"type": "record-list", "fields": {"id": "int"}, "value": [{"other": 1}]}}})", "lacks field"},
      {head + R"("r": {"type": "record-list", "fields": {"id": 5}, "value": []}}})", "field type"},
      {head + R"("r": {"type": "record-list", "fields": {"id": "int"}, "value": [7]}}})", "not an object"},
      {head + "\"s\": {\"type\": \"string\", \"value\": \"\xC3\x28\"}}}", "not a JSON document"},  // bad UTF-8
  };
  for (const Case& c : cases) {
    try {
      ParseStoreFile(c.bytes, "Broken.bytes");
      ADD_FAILURE() << "parsed: " << c.bytes;
    } catch (const StoreError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("Broken.bytes"), std::string::npos) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << "for " << c.bytes << "\ngot: " << message;
    }
  }
}

TEST(StoreFormat, ValuesOfTypesThisBuildDoesNotKnowAreKeptAndWrittenBack) {
  const std::string text = R"({"format": "velm-store", "version": 2, "values": {
    "q": {"type": "quaternion", "value": [1, 0, 0, 0.5]},
    "r": {"type": "record-list", "fields": {"at": "date"}, "value": [{"at": "2026-03-05"}]},
    "n": {"type": "int", "value": 3}}})";
  const StoreValues values = ParseStoreFile(text, "newer");
  ASSERT_EQ(values.at("q").Type(), ValueType::Foreign);
  EXPECT_EQ(values.at("q").TypeName(), "quaternion");
  // One field of an unknown type makes the whole record list foreign, since its rows could not be
  // converted completely.
  EXPECT_EQ(values.at("r").Type(), ValueType::Foreign);
  EXPECT_EQ(*values.at("n").Get<int32_t>(), 3);
  auto written = SerializeStoreFile(values);
  ASSERT_TRUE(written.Ok());
  EXPECT_EQ(ParseStoreFile(written.Value(), "again"), values);
  // The numbers keep their spelling, so 1 does not come back as 1.0.
  EXPECT_NE(written.Value().find(R"("value":[1,0,0,0.5])"), std::string::npos) << written.Value();
}

TEST(StoreFormat, RefusesValuesJsonCannotHold) {
  StoreValues badText;
  // The bytes 0xFF and 0xFE never occur in UTF-8, and JSON text has to be valid UTF-8.
  badText.emplace("name", std::string("\xFF\xFE"));
  auto text = SerializeStoreFile(badText);
  ASSERT_FALSE(text.Ok());
  EXPECT_NE(text.ErrorMessage().find("name"), std::string::npos);

  StoreValues badFloat;
  badFloat.emplace("height", std::numeric_limits<float>::infinity());
  EXPECT_FALSE(SerializeStoreFile(badFloat).Ok());

  StoreValues badRow;
  // The field is declared as an int but the row holds a bool; writing that would produce a file
  // whose declared types are false.
  badRow.emplace("r", RecordList{"R", {{"id", FieldType::Int}}, {{true}}});
  EXPECT_FALSE(SerializeStoreFile(badRow).Ok());
}

}  // namespace
}  // namespace engine
