// The file encoding: field layouts, string prefixes, UTF-8 clean-up, and what a damaged file does.
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "game/tables/BinaryReader.h"
#include "game/tables/TableParser.h"
#include "engine/core/Utf8.h"

namespace {

// Takes ints so that hex values and character literals can stand in one list; the cast keeps the
// low eight bits of each.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

TEST(RecordEncoding, StringPrefixIsSevenBitsPerByte) {
  struct Case {
    size_t length;
    std::vector<uint8_t> prefix;
  };
  // The low seven bits come first, and a set high bit says another byte follows. For 200, which is
  // 1 * 128 + 72, the first byte is 72 + 0x80 = 0xC8 and the second 0x01. 127 is the last length
  // that fits one byte, and 16384 the first that needs three.
  const Case cases[] = {
      {0, Bytes({0x00})}, {127, Bytes({0x7F})}, {128, Bytes({0x80, 0x01})}, {200, Bytes({0xC8, 0x01})},
      {16384, Bytes({0x80, 0x80, 0x01})}};
  for (const Case& c : cases) {
    BinaryWriter writer;
    // Parentheses matter: braces would choose the initializer list and make a string of two
    // characters.
    const std::string text(c.length, 'a');
    writer.WriteString(text);
    const auto& bytes = writer.Bytes();
    // Must be an ASSERT, because std::equal below reads prefix.size() bytes without checking that
    // they are there.
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << "length " << c.length;
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin())) << "length " << c.length;
    BinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadString(), text) << "length " << c.length;
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.Failed());
  }
}

TEST(RecordEncoding, RecordSizesFollowTheLayouts) {
  Checkpoint checkpoint;  // 4 fields, 8 pairs, 3 empty arrays
  checkpoint.num = 1;
  // 4 fields of 4 bytes, 8 pairs of 8 and 3 array counts of 4 make 16 + 64 + 12 = 92.
  EXPECT_EQ(BytesOf<Checkpoint>({checkpoint}).size(), 92u);
  Language language;  // the number and 15 empty texts
  // An empty text is its one zero prefix byte, so 4 + 15 = 19.
  EXPECT_EQ(BytesOf<Language>({language}).size(), 19u);
}

TEST(RecordEncoding, FieldsComeBackInFileOrder) {
  ChatData data = Chat(10000100, {}, 18, "bg_01", 3, "x");
  data.position = -2;
  data.selectIndexRandom = true;
  data.delay = 0.25f;
  // The prefix counts bytes, not characters: three Hangul syllables of 3 bytes each plus ";line"
  // make the 14 in the sum below.
  data.value4 = "한국어;line";
  const std::vector<uint8_t> bytes = BytesOf<ChatData>({data});
  // Field by field: 5 ints, a bool, an empty array count, four (int, int, string) triples, a float.
  EXPECT_EQ(bytes.size(), 5 * 4 + 1 + 4 + (8 + 1 + 5) + (8 + 1 + 1) + (8 + 1) + (8 + 1 + 14) + 4);
  BinaryReader reader(bytes);
  ChatData back;
  ASSERT_TRUE(back.Read(&reader));
  EXPECT_EQ(back.num, 10000100);
  EXPECT_EQ(back.position, -2);
  EXPECT_TRUE(back.selectIndexRandom);
  EXPECT_TRUE(back.nextIndices.empty());
  EXPECT_EQ(back.param1, 18);
  EXPECT_EQ(back.value1, "bg_01");
  EXPECT_EQ(back.value2, "x");
  EXPECT_EQ(back.value4, "한국어;line");
  EXPECT_FLOAT_EQ(back.delay, 0.25f);
  EXPECT_TRUE(reader.AtEnd());
  // The reader now stands at the end of the data, where Read answers false; a null reader gets the
  // same answer.
  ChatData none;
  EXPECT_FALSE(none.Read(&reader)) << "at the end, a record reads nothing";
  EXPECT_FALSE(none.Read(nullptr));
}

TEST(RecordEncoding, InvalidUtf8BecomesReplacementCharacters) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    std::string in;
    std::string out;
  };
  // A sequence that starts well and is cut short gives one replacement, while bytes that can never
  // begin or continue a valid sequence give one each. The literal with "b" is split in two because
  // a hex escape takes every hex digit after it, and b is one.
  const Case cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"a\xFF" "b", "a" + fffd + "b"},
      {"\xC3", fffd},                                  // cut short at the end
      {"\xE2\x82", fffd},                              // one replacement for the whole cut sequence
      {"\xE2\x82x", fffd + "x"},
      {"\xC0\xAF", fffd + fffd},                       // overlong form: each byte is ill-formed
      {"\xED\xA0\x80", fffd + fffd + fffd},            // a surrogate
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd}, // above U+10FFFF
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"\x80\x80", fffd + fffd},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::SanitizeUtf8(c.in), c.out) << "input bytes: " << c.in.size();
    // Text counts as valid exactly when the clean-up leaves it unchanged.
    EXPECT_EQ(engine::IsValidUtf8(c.in), c.in == c.out);
    BinaryWriter writer;
    writer.WriteString(c.in);
    BinaryReader reader(writer.Bytes());
    // Only the round trip is checked: the cleaned text comes back, whichever of writer and reader
    // does the cleaning.
    EXPECT_EQ(reader.ReadString(), c.out);
  }
}

TEST(RecordEncoding, DamagedFilesAreReportedWithTheirPosition) {
  Achievement a;
  a.num = 10000;
  Achievement b;
  b.num = 10001;
  std::vector<uint8_t> twoRecords = BytesOf<Achievement>({a, b});

  std::vector<uint8_t> cut = twoRecords;
  // Each record takes 24 bytes, so the cut leaves the first whole and the second, starting at byte
  // 24, three bytes short. The error gives the start of the damaged record, not the byte where the
  // data ran out.
  cut.resize(cut.size() - 3);
  // A SourceList whose string length says 2^31-1 bytes.
  std::vector<uint8_t> hugeString = Bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'});
  // The fifth prefix byte still has its high bit set and so asks for a sixth, which the reader
  // refuses. In the string above, the fifth byte is 0x07 and ends the prefix: four groups of seven
  // set bits and three more make 2^31-1.
  std::vector<uint8_t> longPrefix = Bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
  // A Notification whose array count is huge, and one whose count is negative.
  std::vector<uint8_t> hugeArray = Bytes({1, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F});
  // Ints are stored low byte first, so four 0xFF bytes are -1, while a last byte of 0x7F gives
  // 2147483647 in the array above.
  std::vector<uint8_t> negativeArray = Bytes({1, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});

  std::vector<TableLoadError> errors;
  // Accepts each record without storing it, so the count returned is that of the records read and
  // no table needs clearing afterwards.
  auto regist = [](auto&&) { return true; };
  EXPECT_EQ((ParseRecords<Achievement>(cut, "Achievement.bytes", regist, errors)), 1u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "Achievement.bytes");
  EXPECT_EQ(errors[0].recordIndex, 1u);
  EXPECT_EQ(errors[0].byteOffset, 24u);
  EXPECT_NE(errors[0].Describe().find("Achievement.bytes: record 1 at byte 24: truncated"), std::string::npos)
      << errors[0].Describe();

  const struct {
    const char* name;
    std::vector<uint8_t>* bytes;
    bool notification;
    const char* part;
  } damaged[] = {{"huge string", &hugeString, false, "a string of 2147483647 bytes"},
                 {"long prefix", &longPrefix, false, "longer than 5 bytes"},
                 {"huge array", &hugeArray, true, "an array of 2147483647 ints"},
                 {"negative array", &negativeArray, true, "negative array count"}};
  for (const auto& d : damaged) {
    // The list is shared by the rounds, so it is emptied for the size check to count this file's
    // error alone.
    errors.clear();
    // The record type is a template argument and cannot come from the case table at run time,
    // hence the flag.
    const size_t stored = d.notification ? ParseRecords<Notification>(*d.bytes, "N.bytes", regist, errors)
                                         : ParseRecords<SourceList>(*d.bytes, "S.bytes", regist, errors);
    EXPECT_EQ(stored, 0u) << d.name;
    ASSERT_EQ(errors.size(), 1u) << d.name;
    EXPECT_EQ(errors[0].recordIndex, 0u) << d.name;
    EXPECT_NE(errors[0].message.find(d.part), std::string::npos) << d.name << ": " << errors[0].message;
  }
}

TEST_F(TablesTest, DuplicateNumbersFollowEachTablesRule) {
  Achievement first;
  first.num = 7;
  first.imageCode = 1;
  Achievement second = first;
  second.imageCode = 2;
  std::vector<TableLoadError> errors;
  // The count returned is of records stored, so the refused duplicate is not in it; the error
  // carries the duplicate's own index and offset, not those of the record it clashes with.
  EXPECT_EQ(ParseIntoTable<Achievement>(BytesOf<Achievement>({first, second}), "Achievement.bytes", errors), 1u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].recordIndex, 1u);
  EXPECT_EQ(errors[0].byteOffset, 24u);
  EXPECT_NE(errors[0].message.find("duplicate number 7"), std::string::npos);
  EXPECT_EQ(Table::Achievement.Find(7)->imageCode, 1) << "the first record is kept";

  // The chat tables keep the first record and say nothing.
  errors.clear();
  EXPECT_EQ(ParseIntoTable<ChatLanguage>(BytesOf<ChatLanguage>({ChatText(5, "first"), ChatText(5, "second")}),
                                         "Chat1KOR.bytes", errors),
            1u);
  EXPECT_EQ(ParseIntoTable<ChatData>(BytesOf<ChatData>({Chat(5, {1}), Chat(5, {2})}), "ChatData1.bytes", errors), 1u);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(Table::ChatLanguage.Find(5)->kor, "first");
  EXPECT_EQ(Table::ChatData.Find(5)->nextIndices, std::vector<uint32_t>{1});
}

TEST_F(TablesTest, EmptyFileAndSingleRecord) {
  std::vector<TableLoadError> errors;
  // No bytes at all is a valid file with zero records; the check at the end shows that it adds no
  // error.
  EXPECT_EQ(ParseIntoTable<Route>({}, "Route.bytes", errors), 0u);
  EXPECT_TRUE(Table::Route.Empty());
  Route route;
  route.num = 4000;
  route.chapter = 1;
  EXPECT_EQ(ParseIntoTable<Route>(BytesOf<Route>({route}), "Route.bytes", errors), 1u);
  ASSERT_EQ(Table::Route.Size(), 1u);
  EXPECT_EQ(Table::Route.Find(4000)->chapter, 1);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
