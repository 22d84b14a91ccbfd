// Texts by language, the language list and the drop-down mapping.
#include <gtest/gtest.h>

#include "../tables/TableTestSupport.h"
#include "game/localisation/LanguageColumn.h"
#include "game/localisation/LanguageManager.h"
#include "game/localisation/StringTable.h"

namespace {

using Manager::LanguageManager;
using Manager::StringTable;
using vantor::data::Languages;

// A record whose every column holds its own name.
template <class T>
T NamedColumns(int num) {
  // With each cell holding its column's name, a lookup that reads the wrong column shows which one
  // it took. The template serves both Language and ChatLanguage, which share these field names.
  T record;
  record.num = num;
  record.content = "label";
  record.kor = "kor";
  record.eng = "eng";
  record.cnt = "cnt";
  record.jpn = "jpn";
  record.tha = "tha";
  record.esp = "esp";
  record.rus = "rus";
  record.ger = "ger";
  record.fre = "fre";
  record.tur = "tur";
  record.prt = "prt";
  record.idn = "idn";
  record.vnm = "vnm";
  record.cns = "cns";
  return record;
}

class StringTableTest : public TablesTest {
 protected:
  StringTableTest() {
    // The lookup asks this source for the language each time, so assigning language_ is enough to
    // switch. The lambda captures the fixture, which is why the destructor takes it out again.
    StringTable::SetLanguageSource([this] { return language_; });
  }
  ~StringTableTest() override { StringTable::SetLanguageSource(nullptr); }
  Languages language_ = Languages::KOR;
};

TEST_F(StringTableTest, EachLanguageReadsItsColumnByName) {
  Table::Language.Add(NamedColumns<Language>(3));
  Table::ChatLanguage.Add(NamedColumns<ChatLanguage>(10000100));
  // The last two pairs are values without a column, NONE and a number outside the list. Both must
  // read English.
  const std::pair<Languages, const char*> cases[] = {
      {Languages::KOR, "kor"}, {Languages::ENG, "eng"}, {Languages::JPN, "jpn"}, {Languages::CNT, "cnt"},
      {Languages::PRT, "prt"}, {Languages::GER, "ger"}, {Languages::FRE, "fre"}, {Languages::RUS, "rus"},
      {Languages::ESP, "esp"}, {Languages::IDN, "idn"}, {Languages::THA, "tha"}, {Languages::VNM, "vnm"},
      {Languages::TUR, "tur"}, {Languages::CNS, "cns"}, {Languages::NONE, "eng"}, {static_cast<Languages>(42), "eng"}};
  StringTable strings;
  for (const auto& [language, column] : cases) {
    language_ = language;
    EXPECT_EQ(strings.Lang(3).content, column) << "language " << static_cast<int>(language);
    EXPECT_EQ(strings.ChatLang(10000100).content, column) << "language " << static_cast<int>(language);
    EXPECT_STREQ(Manager::LanguageColumnName(language), column);
  }
}

TEST_F(StringTableTest, MissingTextsGiveTheEmptyTextOrTheMarker) {
  StringTable strings;
  // The two lookups treat a missing number differently: a label comes back empty, while a chat
  // text comes back as a visible marker with its id.
  EXPECT_EQ(strings.Lang(0).content, "");
  EXPECT_EQ(strings.ChatLang(10000105).content, "id:10000105 / Not Contain in Table.ChatLanguage!!");
  // An empty cell is an empty text: no fallback to another language.
  Language partial;
  partial.num = 1;
  partial.eng = "only English";
  Table::Language.Add(partial);
  language_ = Languages::ESP;
  EXPECT_EQ(strings.Lang(1).content, "");
  // The number shows that the record was found and that only its Spanish cell is empty.
  EXPECT_EQ(strings.Lang(1).num, 1);
}

TEST(LanguageManager, ListsAndDropDownMapping) {
  LanguageManager manager;
  ASSERT_EQ(manager.DropListLanguageNames().size(), 13u);
  EXPECT_EQ(manager.DropListLanguageNames().front(), "한국어");
  EXPECT_EQ(manager.DropListLanguageNames().back(), "Türk");
  EXPECT_EQ(LanguageManager::UsableLanguages().size(), 14u);
  // The list position and the language's enum value are the same number from 0 to 12, so
  // reordering either the names or the enum breaks the mapping.
  for (int k = 0; k <= 12; ++k) {
    EXPECT_EQ(manager.ConvertDropListIndexToLanguage(k), static_cast<Languages>(k)) << "position " << k;
    EXPECT_TRUE(manager.CheckEnableLanguages(static_cast<Languages>(k)));
  }
  // A position outside the list, on either side, falls back to English.
  for (int outside : {-1, 13, 100}) EXPECT_EQ(manager.ConvertDropListIndexToLanguage(outside), Languages::ENG);
  // CNS has a text column of its own, yet it is not offered for selection.
  EXPECT_FALSE(manager.CheckEnableLanguages(Languages::CNS));
  EXPECT_FALSE(manager.CheckEnableLanguages(Languages::NONE));
}

}  // namespace
