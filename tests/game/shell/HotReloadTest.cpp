// Hot reload for writers: a change of the sources rebuilds the tables; a rebuild with errors
// shows them over the game and keeps its tables; a good one reloads the chapter at the current
// record with the chat and the progress kept.
#include <chrono>
#include <thread>

#include "engine/ui/Canvas.h"
#include "game/startup/reload/HotReload.h"
#include "game/shell/ShellFixture.h"

namespace shelltest {
namespace {

using vantor::reload::HotReload;
using vantor::reload::RebuildResult;

class HotReloadTest : public ShellTest {};

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }

TEST(HotReloadParts, AChangeRebuildsErrorsShowAndAGoodRebuildReloads) {
  const fs::path sources = fs::temp_directory_path() / ("velm-watch-" + std::to_string(::getpid()));
  fs::create_directories(sources);
  WriteFile(sources / "End.tsv", "good\n");
  int rebuilds = 0;
  int reloads = 0;
  bool refuse = false;
  std::string shown;
  bool hidden = false;
  HotReload::Hooks hooks;
  hooks.rebuild = [&](const fs::path& from, const fs::path& to) {
    ++rebuilds;
    EXPECT_EQ(from, sources);
    EXPECT_EQ(to, fs::path("out"));
    std::ifstream in(from / "End.tsv");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    return text.find("bad") == std::string::npos ? RebuildResult{true, ""}
                                                 : RebuildResult{false, "End.tsv:2: error: no such thing\n"};
  };
  hooks.showErrors = [&](const std::string& messages) { shown = messages; };
  hooks.hideErrors = [&] { hidden = true; };
  hooks.reload = [&] {
    if (refuse) return false;
    ++reloads;
    return true;
  };
  HotReload reload(sources, "out", hooks);
  EXPECT_FALSE(reload.CheckNow());  // nothing changed since it started
  WriteFile(sources / "End.tsv", "a bad line\n");
  EXPECT_TRUE(reload.CheckNow());
  EXPECT_EQ(shown, "End.tsv:2: error: no such thing\n");
  EXPECT_EQ(reloads, 0);
  EXPECT_FALSE(reload.CheckNow());
  EXPECT_EQ(rebuilds, 1);
  // Fixed while a load runs: the reload is refused, then tried again at the next poll.
  refuse = true;
  WriteFile(sources / "End.tsv", "good again\n");
  EXPECT_TRUE(reload.CheckNow());
  EXPECT_TRUE(hidden);
  EXPECT_EQ(reloads, 0);
  refuse = false;
  EXPECT_FALSE(reload.CheckNow());
  EXPECT_EQ(reloads, 1);
  EXPECT_FALSE(reload.CheckNow());
  EXPECT_EQ(reloads, 1);
  // A new source file counts as a change too.
  WriteFile(sources / "Route.tsv", "good\n");
  EXPECT_TRUE(reload.CheckNow());
  EXPECT_EQ(reloads, 2);
  fs::remove_all(sources);
}

TEST_F(HotReloadTest, AReloadKeepsThePositionTheChatAndTheProgress) {
  if (!BundledStoryBuilt()) GTEST_SKIP() << "the build has no bundled story tables";
  Enter();
  ASSERT_TRUE(RunUntil([this] { return Chat().SaveChatDataList().size() >= 6; }, 6000));
  Chat().StopChat();
  const int id = DataManager::Id();
  std::vector<int> before;
  for (const auto& item : Chat().SaveChatDataList()) before.push_back(item.id);
  const bool routeBefore = DataManager::GetRouteState(4000);

  ASSERT_TRUE(vantor::reload::ReloadAtCurrentRecord(*app_));
  EXPECT_EQ(DataBaseManager::Ins().GetChatData(id), nullptr) << "every table is read again";
  ASSERT_TRUE(RunUntil([&] { return DataBaseManager::Ins().GetChatData(id) && !app_->Loader().IsLoading() && Game().IsShown(); }, 3000))
      << "the chapter is never read again";
  Frames(2);
  std::vector<int> after;
  for (const auto& item : Chat().SaveChatDataList()) after.push_back(item.id);
  ASSERT_GE(after.size(), before.size());
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << "the shown chat is kept";
  EXPECT_GE(DataManager::Id(), id) << "the chat goes on from the record it was at";
  EXPECT_LE(DataManager::Id(), id + 3);
  EXPECT_EQ(DataManager::GetRouteState(4000), routeBefore);
}

TEST_F(HotReloadTest, TheErrorsShowOverTheGameUntilHidden) {
  if (!BundledStoryBuilt()) GTEST_SKIP() << "the build has no bundled story tables";
  Enter();
  vantor::reload::ReloadErrorOverlay overlay(app_->Canvas()->Root());
  EXPECT_FALSE(overlay.IsShowing());
  overlay.Show("ChatData1.tsv:12: error: next id 10000999 names no record [next-id]\n");
  EXPECT_TRUE(overlay.IsShowing());
  EXPECT_NE(overlay.ShownText().find("ChatData1.tsv:12: error: next id 10000999"), std::string::npos);
  Frames(2);  // drawn over the game without stopping it
  overlay.Hide();
  EXPECT_FALSE(overlay.IsShowing());
}

}  // namespace
}  // namespace shelltest
