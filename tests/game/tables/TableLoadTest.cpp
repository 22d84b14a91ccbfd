// The loader and the two load operations, on the manual clock.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TableTestSupport.h"
#include "engine/core/Log.h"

namespace {

// Checks how table files travel from a content folder into the global tables. DataBaseManager
// hands loaders to one TableLoad, whose routine reads the files while the test runs frames, and
// one completion call-back follows after a grace wait of about 60 frames without a new job. The
// tables and the manager are shared static state that the TablesTest base resets around each test.
// So a test writes its files first, then asks for the load, then runs frames until its flag is
// set. The chapter load can also finish or throw inside the call itself.
class TableLoadTest : public TablesTest {
 protected:
  void WriteCommonTables() {
    Achievement a;
    a.num = 10000;
    content_.WriteTable("Achievement", BytesOf<Achievement>({a}));
    Route r;
    r.num = 4000;
    r.chapter = 1;
    content_.WriteTable("Route", BytesOf<Route>({r}));
    SettingValue s;
    s.num = 1;
    s.key = "DEFAULT_GAME_SPEED";
    s.floatValue = 1.5f;
    content_.WriteTable("SettingValue", BytesOf<SettingValue>({s}));
  }
  void WriteChapter(int chapter) {
    // The first id of a chapter is chapter * 10000000 + 100, so chapter 1 starts at 10000100.
    // ChapterDataLoad looks for this id to decide whether a chapter is already loaded, so both
    // files must hold it.
    const int first = chapter * 10000000 + 100;
    content_.WriteTable("ChatData" + std::to_string(chapter), BytesOf<ChatData>({Chat(first, {uint32_t(first + 1)}), Chat(first + 1)}));
    content_.WriteTable("Chat" + std::to_string(chapter) + "KOR", BytesOf<ChatLanguage>({ChatText(first), ChatText(first + 1)}));
  }
};

TEST_F(TableLoadTest, CommonTablesLoadInOneBatchAndCallBackOnce) {
  WriteCommonTables();
  // Files that are missing (most of the sixteen here) are skipped; the batch still completes.
  int calls = 0;
  bool done = false;
  DataBaseManager::Ins().CommDBLoad([&] {
    ++calls;
    done = true;
  });
  EXPECT_TRUE(Table::Achievement.Empty()) << "loaders run in the next frame, not at once";
  ASSERT_TRUE(RunUntilSet(done));
  EXPECT_EQ(Table::Achievement.Size(), 1u);
  EXPECT_EQ(Table::Route.Size(), 1u);
  EXPECT_EQ(Table::SettingValue.Size(), 1u);
  // 200 frames are well beyond the grace wait of about 60, so a second completion would have shown
  // up by now.
  for (int i = 0; i < 200; ++i) RunOneFrame();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(DataBaseManager::Ins().GetTableLoad()->IsWorking());
  EXPECT_TRUE(DataBaseManager::Ins().LoadErrors().empty());
}

TEST_F(TableLoadTest, GraceWaitLetsALateLoaderJoinTheBatch) {
  WriteCommonTables();
  TableLoad& load = *DataBaseManager::Ins().GetTableLoad();
  int completions = 0;
  uint64_t completedAt = 0;
  load.SetReadComplete([&] {
    ++completions;
    completedAt = engine_.Time().frameCount;
  });
  load.Achievement();
  EXPECT_EQ(load.JobCount(), 0u) << "the routine took the job at once";
  EXPECT_TRUE(load.IsWorking());
  bool read = false;
  // Polls the table and not the completion, because the completion comes only after the grace wait
  // and the test has to act inside that wait.
  for (int i = 0; i < 2000 && !read; ++i) {
    RunOneFrame();
    read = !Table::Achievement.Empty();
  }
  ASSERT_TRUE(read);
  const uint64_t readAt = engine_.Time().frameCount;
  // Half a second into the grace wait another loader joins.
  for (int i = 0; i < 30; ++i) RunOneFrame();
  EXPECT_EQ(completions, 0);
  load.Route();
  EXPECT_EQ(load.JobCount(), 1u) << "queued behind the running routine";
  bool routeRead = false;
  for (int i = 0; i < 2000 && !routeRead; ++i) {
    RunOneFrame();
    routeRead = !Table::Route.Empty();
  }
  ASSERT_TRUE(routeRead);
  const uint64_t routeReadAt = engine_.Time().frameCount;
  // The new job does not cut the running wait short: with the first read at frame 5, Route joins
  // at frame 35 and is read at frame 65 or later.
  EXPECT_GE(routeReadAt, readAt + 60) << "the late job is read after the first grace wait";
  EXPECT_EQ(completions, 0);
  for (int i = 0; i < 200; ++i) RunOneFrame();
  EXPECT_EQ(completions, 1) << "one completion, after the late job";
  // The late job starts a full grace wait of its own, counted from its read. The upper bound
  // allows two frames of slack for the steps between read and call-back.
  EXPECT_GE(completedAt, routeReadAt + 60);
  EXPECT_LE(completedAt, routeReadAt + 62);
}

TEST_F(TableLoadTest, FailedReadSkipsTheGraceWait) {
  TableLoad& load = *DataBaseManager::Ins().GetTableLoad();
  bool done = false;
  load.SetReadComplete([&] { done = true; });
  load.Timeline();  // no such file
  const uint64_t start = engine_.Time().frameCount;
  ASSERT_TRUE(RunUntilSet(done));
  // Fewer than 60 frames in total leaves no room for a grace wait, even if the failed read itself
  // took no time.
  EXPECT_LT(engine_.Time().frameCount, start + 60);
}

TEST_F(TableLoadTest, DataErrorsAreLoggedAndTheLoadStillCompletes) {
  Achievement a;
  a.num = 10000;
  // The same record twice makes the second one a duplicate. An Achievement record here takes 24
  // bytes, which is why the error names byte 24.
  std::vector<uint8_t> bytes = BytesOf<Achievement>({a, a});
  content_.WriteTable("Achievement", bytes);
  // The Achievement bytes serve as Route data, since only the length matters here. A Route record
  // takes 16 bytes, so 30 bytes hold one whole record and 14 bytes of the second, and the error
  // points at byte 16.
  bytes.resize(30);  // a Route file cut inside its second record
  content_.WriteTable("Route", bytes);
  engine::LogCapture log;
  bool done = false;
  DataBaseManager::Ins().CommDBLoad([&] { done = true; });
  ASSERT_TRUE(RunUntilSet(done));
  const auto& errors = DataBaseManager::Ins().LoadErrors();
  // Must stop the test on a mismatch, because the lines below index both entries. Record indices
  // count from 0, so record 1 is the second record.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].Describe(), "Achievement.bytes: record 1 at byte 24: duplicate number 10000 in Achievement");
  EXPECT_EQ(errors[1].file, "Route.bytes");
  EXPECT_EQ(errors[1].recordIndex, 1u);
  EXPECT_EQ(errors[1].byteOffset, 16u);
  EXPECT_TRUE(log.Contains("Achievement.bytes: record 1 at byte 24")) << log.Text();
  EXPECT_TRUE(log.Contains("Route.bytes: record 1 at byte 16: truncated Route record")) << log.Text();
  EXPECT_EQ(Table::Route.Size(), 1u) << "the records before the cut stay";
}

TEST_F(TableLoadTest, ChapterLoadReadsBothTablesAndCallsBackOnce) {
  WriteChapter(1);
  int calls = 0;
  bool done = false;
  DataBaseManager::Ins().ChapterDataLoad(1, [&] {
    ++calls;
    done = true;
  });
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(RunUntilSet(done));
  EXPECT_EQ(Table::ChatData.Size(), 2u);
  EXPECT_EQ(Table::ChatLanguage.Size(), 2u);
  EXPECT_EQ(calls, 1);

  // Both tables hold the first id now: the call-back comes at once, before returning, and
  // nothing is read.
  int immediate = 0;
  DataBaseManager::Ins().ChapterDataLoad(1, [&] { ++immediate; });
  EXPECT_EQ(immediate, 1);
  EXPECT_FALSE(DataBaseManager::Ins().GetTableLoad()->IsWorking());
  EXPECT_FALSE(engine::IsInvoking(DataBaseManager::Ins().GetTableLoad()));

  // After the chapter change clears the tables, the same call reads again.
  DataBaseManager::Ins().GetTableLoad()->ClearChatDataTables();
  EXPECT_TRUE(Table::ChatData.Empty());
  EXPECT_TRUE(Table::ChatLanguage.Empty());
  int again = 0;
  bool reloaded = false;
  DataBaseManager::Ins().ChapterDataLoad(1, [&] {
    ++again;
    reloaded = true;
  });
  // The call-back did not come inside the call, so clearing the tables also undid the check for
  // the first id.
  EXPECT_EQ(again, 0);
  ASSERT_TRUE(RunUntilSet(reloaded));
  EXPECT_EQ(again, 1);
}

TEST_F(TableLoadTest, DeveloperChapterAndMissingChapters) {
  int calls = 0;
  DataBaseManager::Ins().ChapterDataLoad(99, [&] { ++calls; });
  EXPECT_EQ(calls, 1) << "chapter 99 calls back at once";
  EXPECT_FALSE(engine::IsInvoking(DataBaseManager::Ins().GetTableLoad()));

  struct Case {
    int chapter;
    const char* message;
  };
  // Loaders exist up to chapter 16, so 17 is the first number past the end; the others try zero, a
  // negative and a large number. The message carries the number as given, sign included.
  const Case cases[] = {{17, "ChatData17 is not found"}, {0, "ChatData0 is not found"}, {-3, "ChatData-3 is not found"},
                        {400, "ChatData400 is not found"}};
  for (const Case& c : cases) {
    try {
      DataBaseManager::Ins().ChapterDataLoad(c.chapter, [&] { ++calls; });
      // A non-fatal failure, so the remaining chapters are still tried.
      ADD_FAILURE() << "chapter " << c.chapter << " did not raise";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // Gives a wrongly queued load time to call back. The count of 1 is the call from chapter 99.
  for (int i = 0; i < 100; ++i) RunOneFrame();
  EXPECT_EQ(calls, 1) << "no callback for a chapter that raised";
  EXPECT_FALSE(DataBaseManager::Ins().GetTableLoad()->IsWorking());
}

TEST_F(TableLoadTest, ChatRecordsRegisterThroughTheManagerInFileOrder) {
  content_.WriteTable("ChatData2", BytesOf<ChatData>({Chat(20000300), Chat(20000100), Chat(20000200)}));
  content_.WriteTable("Chat2KOR", BytesOf<ChatLanguage>({ChatText(20000100)}));
  bool done = false;
  DataBaseManager::Ins().ChapterDataLoad(2, [&] { done = true; });
  ASSERT_TRUE(RunUntilSet(done));
  std::vector<int> order;
  for (const ChatData& data : Table::ChatData) order.push_back(data.num);
  // The numbers in the file are deliberately out of order: a table sorted by number would give
  // 20000100, 20000200, 20000300.
  EXPECT_EQ(order, (std::vector<int>{20000300, 20000100, 20000200}));
  // The loaders are found by name.
  EXPECT_NE(TableLoad::FindLoader("ChatData16"), nullptr);
  EXPECT_NE(TableLoad::FindLoader("Chat16KOR"), nullptr);
  EXPECT_EQ(TableLoad::FindLoader("ChatData17"), nullptr);
  EXPECT_EQ(TableLoad::FindLoader("Language"), nullptr);
}

}  // namespace

namespace {

TEST_F(TableLoadTest, ChapterWithoutItsFirstIdIsReadAgainOnEveryCall) {
  // The chapter's only record is 30000200, so the first id 30000100 stays absent even after a
  // successful load, and the check for loaded tables cannot succeed.
  content_.WriteTable("ChatData3", BytesOf<ChatData>({Chat(30000200)}));
  content_.WriteTable("Chat3KOR", BytesOf<ChatLanguage>({ChatText(30000200)}));
  for (int round = 0; round < 2; ++round) {
    int calls = 0;
    bool done = false;
    DataBaseManager::Ins().ChapterDataLoad(3, [&] {
      ++calls;
      done = true;
    });
    EXPECT_EQ(calls, 0) << "round " << round << ": no immediate call-back without record 30000100";
    ASSERT_TRUE(RunUntilSet(done));
    EXPECT_EQ(calls, 1);
  }
  EXPECT_EQ(Table::ChatData.Size(), 1u) << "the second read adds nothing new";
}

}  // namespace
