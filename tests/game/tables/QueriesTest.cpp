// The queries over the loaded tables and their defaults.
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "game/config/Define.h"

namespace {

using vantor::global::Define;

// A background stays in force from the record that sets it until a later record sets another, so a
// query answers with the nearest one at or below its id. Each record carries up to two triples
// here, and 18 is the parameter that marks a background.
TEST_F(TablesTest, BackgroundInForceAtAChatId) {
  DataBaseManager& db = DataBaseManager::Ins();
  db.AddChatData(Chat(10000100));
  db.AddChatData(Chat(10000150, {}, 18, "A"));
  // The second triple is looked at only when the first is not a background.
  db.AddChatData(Chat(10000200, {}, 3, "x", 18, "C"));
  db.AddChatData(Chat(10000300, {}, 18, "B", 18, "ignored"));
  // A second registration of an indexed id changes nothing.
  db.AddChatData(Chat(10000300, {}, 18, "other"));
  struct Case {
    int id;
    const char* image;
  };
  // 10000149 lies before the first background and gets an empty name, while 10000150 already gets
  // its own. 10000299 still has C, taken from the second triple of 10000200. 20000100 gets nothing
  // although B has a lower id, so a background does not carry over that far.
  const Case cases[] = {{10000100, ""},  {10000149, ""},  {10000150, "A"}, {10000199, "A"}, {10000200, "C"},
                        {10000299, "C"}, {10000300, "B"}, {10009999, "B"}, {20000100, ""}};
  for (const Case& c : cases) EXPECT_EQ(db.GetBgImage(c.id), c.image) << "id " << c.id;

  // Clearing the chat tables keeps the index.
  db.GetTableLoad()->ClearChatDataTables();
  EXPECT_EQ(db.GetBgImage(10000300), "B");
}

TEST_F(TablesTest, LookupsAnswerNullOrTheirDefault) {
  DataBaseManager& db = DataBaseManager::Ins();
  EXPECT_EQ(db.GetChatData(10000100), nullptr);
  EXPECT_EQ(db.GetAchievement(1), nullptr);
  EXPECT_EQ(db.GetHistory(1), nullptr);
  EXPECT_EQ(db.GetCharacter(1), nullptr);
  EXPECT_EQ(db.GetEnd(1), nullptr);
  EXPECT_EQ(db.GetCheckpoint(1), nullptr);
  EXPECT_EQ(db.Prologue(1), nullptr);
  // Unlike the pointer lookups above, this one answers a filled row, with number 0 and an error
  // image, so a caller tells a missing source by its number and not by null.
  const SourceList missing = db.GetSourceList(5);
  EXPECT_EQ(missing.Num, 0);
  EXPECT_EQ(missing.Image, "Images/error");
  SourceList source;
  source.Num = 5;
  source.Image = "Thumbnail/th_01";
  Table::SourceList.Add(source);
  EXPECT_EQ(db.GetSourceList(5).Image, "Thumbnail/th_01");

  EXPECT_FALSE(db.GetInformationsByChar(1).has_value()) << "none when the table is empty";
  Information info;
  info.num = 1;
  info.Character = 2;
  Table::Information.Add(info);
  info.num = 2;
  info.Character = 3;
  Table::Information.Add(info);
  info.num = 3;
  info.Character = 2;
  Table::Information.Add(info);
  // The optional separates two cases: no value while the table has no rows at all, and an empty
  // list once it has rows but none for this character. The ASSERT guards the dereference on the
  // next line.
  ASSERT_TRUE(db.GetInformationsByChar(1).has_value());
  EXPECT_TRUE(db.GetInformationsByChar(1)->empty());
  const auto forTwo = db.GetInformationsByChar(2);
  ASSERT_EQ(forTwo->size(), 2u);
  EXPECT_EQ((*forTwo)[0].num, 1);
  EXPECT_EQ((*forTwo)[1].num, 3);
}

TEST_F(TablesTest, RoutesAndCheckpointsOfAChapter) {
  const int routes[][2] = {{4001, 2}, {4000, 1}, {4002, 1}};
  for (const auto& r : routes) {
    Route route;
    route.num = r[0];
    route.chapter = r[1];
    Table::Route.Add(route);
  }
  const int checkpoints[][2] = {{1, 4002}, {2, 4000}, {3, 4001}, {4, 4000}};
  for (const auto& c : checkpoints) {
    Checkpoint checkpoint;
    checkpoint.num = c[0];
    checkpoint.routeID = c[1];
    Table::Checkpoint.Add(checkpoint);
  }
  DataBaseManager& db = DataBaseManager::Ins();
  std::vector<int> routeNums;
  for (const Route& r : db.GetRoutes(1)) routeNums.push_back(r.num);
  EXPECT_EQ(routeNums, (std::vector<int>{4000, 4002}));
  std::vector<int> checkpointNums;
  for (const Checkpoint& c : db.GetCheckpoints(1)) checkpointNums.push_back(c.num);
  // Routes 4000 and 4002 belong to chapter 1. Checkpoints 2 and 4 are on 4000 and come first;
  // checkpoint 1 is on 4002 and so comes last, although it was added first. Checkpoint 3 is on
  // 4001, a route of chapter 2, and is left out.
  EXPECT_EQ(checkpointNums, (std::vector<int>{2, 4, 1})) << "route order first, then table order";
  EXPECT_TRUE(db.GetCheckpoints(3).empty());
}

TEST_F(TablesTest, CreditsTextByLineType) {
  // The types are deliberately out of order and include 9, which has no format: its line must
  // vanish without leaving even an empty one.
  const std::pair<int, const char*> lines[] = {{2, "Title"}, {9, "left out"}, {0, "Section"}, {1, "Name"}};
  int num = 0;
  for (const auto& [type, content] : lines) {
    Credit credit;
    credit.num = ++num;
    credit.type = type;
    credit.content = content;
    Table::Credit.Add(credit);
  }
  EXPECT_EQ(DataBaseManager::Ins().LoadCreditTextFromDB(),
            "<size=60><b><color=#ffffffff>Title</color></b></size>\n"
            "\n<size=50><color=#808080ff>Section</color></size>\n"
            "<size=><color=#808080ff>Name</color></size>\n");
}

TEST_F(TablesTest, FirstAchievementNumber) {
  EXPECT_EQ(Define::ACHIEVEMENT_INI(), Define::ACHIEVEMENT_INI_default) << "an empty table answers the default";
  // The lowest number is added neither first nor last, so an answer that followed the order of
  // adding would fail.
  for (int num : {10005, 10002, 10009}) {
    Achievement a;
    a.num = num;
    Table::Achievement.Add(a);
  }
  EXPECT_EQ(Define::ACHIEVEMENT_INI(), 10002);
}

}  // namespace
