// The chat interpreter's costs: showing one record (its cells appended and laid out by the
// scroller, no drawing) and restoring a long saved chapter into the chat view.
#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/SaveStore.h"
#include "game/progress/DataManager.h"
#include "game/progress/OpitonSettingWithPlaying.h"
#include "game/progress/OptionSetting.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "game/localisation/StringTable.h"
#include "game/story/ChatUIComponent.h"
#include "game/story/ChatCellTemplates.h"
#include "game/story/ChatView.h"
#include "game/story/ModelChatScroller.h"
#include "game/tables/Table.h"
#include "game/story/ChatHost.h"
#include "game/ui/notifications/NotificationUtility.h"

namespace {

using vantor::ui::ChatUIComponent;
using vantor::util::DataManager;
using NodeType = TagManager::Table::Tag::NodeType;

constexpr int kFirst = 10000100;

// A player on a simulated disk and an engine on the manual clock.
struct Bench {
  // withView: the chat on the engine's list view (cells built and laid out, nothing drawn);
  // otherwise on the scroller by numbers.
  explicit Bench(bool withView = false) {
    ::SettingValue speed;
    speed.num = 1;
    speed.key = "DEFAULT_GAME_SPEED";
    speed.floatValue = 1;
    Table::SettingValue.Add(speed);
    engine::SaveStore::SetDefaultSettings({"player", disk});
    prefs = std::make_unique<engine::PreferencesStore>("player", disk);
    DataManager::UseOptionSettings(nullptr, nullptr);
    DataManager::InitDefualtStoreSetting();
    DataManager::Options().Init();
    DataManager::PlayingOptions().Init();
    DataManager::SetChatAppearingSpeed(1.0f);
    chat.SetScroller(&scroller);
    auto measure = [](const vantor::data::SavedChatData& item) { return item.isNameCell ? 60.0f : 180.0f; };
    chat.SetCellMeasure(measure);
    if (withView) {
      Manager::StringTable::SetLanguageSource([] { return vantor::data::Languages::KOR; });
      static const bool fonts =
          engine::text::TextSystem::Instance().LoadManifest(std::string(VELM_TEST_DATA_DIR) + "/Fonts/manifest.json").Ok();
      (void)fonts;
      templates = vantor::ui::MakeChatCellTemplates(vantor::ui::ChatCellStyle{}, nullptr);
      view = std::make_unique<vantor::ui::ChatView>(canvas.Root(), chat);
    }
    chat.Initialize();
  }
  ~Bench() {
    view.reset();
    Manager::StringTable::SetLanguageSource(nullptr);
    chat.StopChat();
    Table::ClearAll();
    DataManager::UseOptionSettings(nullptr, nullptr);
    prefs.reset();
    engine::SaveStore::SetDefaultSettings({});
  }
  engine::Engine engine{std::make_unique<engine::NullPlatform>(), std::make_unique<engine::ManualClock>()};
  std::shared_ptr<engine::MemoryFileSystem> disk = std::make_shared<engine::MemoryFileSystem>();
  std::unique_ptr<engine::PreferencesStore> prefs;
  vantor::util::NotificationUtility notifications;
  vantor::ui::ChatHost game;
  vantor::ui::ModelChatScroller scroller{1920, 20};
  ChatUIComponent chat;
  engine::ui::Canvas canvas{engine};
  std::unique_ptr<TemplateManager> templates;
  std::unique_ptr<vantor::ui::ChatView> view;
};

// Korean chat lines of a usual length (one to two bubble lines).
const char* const kLines[] = {
    "오늘 밤 등대에 불이 다시 켜졌어. 누가 켠 건지 아무도 몰라.",
    "배가 끊기기 전에 선착장으로 와. 할 얘기가 있어.",
    "그 편지, 아직 가지고 있지? 절대 잃어버리면 안 돼.",
    "섬 사람들은 다 알고 있었던 거야. 우리만 몰랐어.",
    "지금 어디야? 문자 보면 바로 답장해 줘.",
    "안개가 너무 짙어서 앞이 하나도 안 보여.",
    "괜찮아, 내가 갈게. 조금만 기다려.",
    "할머니가 남긴 열쇠가 맞는 문을 찾았어!",
};

// One dialog record after another (delay 0, two speakers taking turns, Korean text in the
// game's fonts), with a chapter's worth of cells above; per iteration, the frames until the
// next record's cells are in the list. Text: 0 = eight lines in turn (their shaping cached),
// 1 = every record a text not seen before (shaped when it arrives).
void BM_ShowOneRecord(benchmark::State& state) {
  Bench bench(state.range(1) != 0);
  const bool newTexts = state.range(2) != 0;
  const int records = 1000;  // a loop: the last leads back to the first
  for (int i = 0; i < records; ++i) {
    ::ChatLanguage line;
    line.num = kFirst + i;
    line.kor = kLines[i % std::size(kLines)];
    if (newTexts) line.kor += " (" + std::to_string(i) + ")";
    Table::ChatLanguage.Add(line);
    ::ChatData r;
    r.num = kFirst + i;
    r.type = static_cast<int>(NodeType::NormalDialog);
    r.thumbnail = 1 + (i / 2) % 2;
    r.nameCode = 100 + (i / 2) % 2;
    r.position = 1;
    r.nextIndices = {static_cast<uint32_t>(kFirst + (i + 1) % records)};
    // The chat stops a chain that runs 1,000 records without waiting; the loop's last record
    // waits a moment (one frame in a thousand records) so the chain runs on.
    if (i == records - 1) r.delay = 0.001f;
    Table::ChatData.Add(r);
  }
  for (int i = 0; i < state.range(0); ++i) bench.chat.AddSaveChatDataList(vantor::data::SavedChatData(kFirst, false));
  DataManager::SetId(kFirst);
  bench.chat.StartProcessChatData(false);
  for (auto _ : state) {
    const int shownBefore = DataManager::Id();
    while (DataManager::Id() == shownBefore) bench.engine.RunFrame();
    // Keep the list near its size: now and then drop what the records added, untimed.
    if (static_cast<int64_t>(std::as_const(bench.chat).SaveChatDataList().size()) > state.range(0) + 1000) {
      state.PauseTiming();
      auto& list = bench.chat.SaveChatDataList();
      list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - static_cast<size_t>(state.range(0))));
      state.ResumeTiming();
    }
  }
  state.SetLabel(std::string(state.range(1) ? "list view" : "model") + ", cells in the chat: " +
                 std::to_string(state.range(0)) + (state.range(1) ? newTexts ? ", new texts" : ", known texts" : ""));
}
BENCHMARK(BM_ShowOneRecord)
    ->ArgsProduct({{0, 500, 5000}, {0}, {0}})
    ->ArgsProduct({{0, 500, 5000}, {1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// A saved chapter of 5,000 cells with known heights restored as the game screen does: the list
// filled from the save, then laid out scrolled to the end.
void BM_RestoreSavedChapter(benchmark::State& state) {
  Bench bench(state.range(0) != 0);
  std::vector<vantor::data::SavedChatData> saved;
  for (int i = 0; i < 5000; ++i) {
    vantor::data::SavedChatData item(kFirst + i / 2, i % 2 == 0);
    item.height = item.isNameCell ? 60.0f : 180.0f;
    saved.push_back(item);
  }
  for (auto _ : state) {
    bench.chat.Initialize();
    bench.chat.SaveChatDataList() = saved;
    bench.chat.ResizeScrollRect(true);
    benchmark::DoNotOptimize(bench.chat.GetScroller()->ScrollSize());
  }
  state.SetLabel(state.range(0) ? "list view" : "model");
}
BENCHMARK(BM_RestoreSavedChapter)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
