// The collection tabs at 1,000 entries: the frame that switches to a tab (the rows rebuilt from
// the tables and the progress, the visible rows filled, laid out and drawn) and a frame of
// scrolling through it. The bar for both is 2 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/resource/ContentFolder.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/SaveStore.h"
#include "engine/text/TextLayout.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ListView.h"
#include "game/localisation/StringTable.h"
#include "game/progress/DataManager.h"
#include "game/progress/OpitonSettingWithPlaying.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"
#include "game/ui/collections/AchievementUIComponent.h"
#include "game/ui/collections/CharacterListUIComponent.h"
#include "game/ui/collections/HistoryUIComponent.h"

namespace {

using namespace engine;
using vantor::util::DataManager;

constexpr int kEntries = 1000;

// A device that accepts every call and draws nothing: the frame's own work is what is measured.
class NullDevice final : public RenderDevice {
 public:
  int OutputWidth() const override { return 1080; }
  int OutputHeight() const override { return 1920; }
  // Ids start at 1 and no two textures share one; 0 is not handed out.
  TextureId CreateTexture(int, int, const void*) override { return ++next_; }
  void UpdateTexture(TextureId, const void*) override {}
  void DestroyTexture(TextureId) override {}
  // Reports 1 x 1 for any id, since the device keeps no record of what was created.
  bool TextureSize(TextureId, int* w, int* h) const override {
    *w = *h = 1;
    return true;
  }
  void Clear(Color) override {}
  void FillRect(const RectF&, Color) override {}
  void DrawTexture(TextureId, const RectF&, const RectF&, Color, float) override {}
  void SetClip(const RectF*) override {}
  void Present() override {}
  Status SavePNG(const std::string&) override { return {}; }

 private:
  TextureId next_ = 0;
};

// Only the English column is filled, which is enough because Fixture sets the string table's
// language to ENG. A text benchmarked in another language would need its own column here.
void Text(int num, const std::string& english) {
  ::Language row;
  row.num = num;
  row.eng = english;
  Table::Language.Add(row);
}

// 1,000 records of each collection table with their texts; every other entry found.
void FillTables() {
  // The tables are global, so whatever an earlier benchmark left is dropped before the new records
  // go in.
  Table::ClearAll();
  DataBaseManager::ResetIns();
  for (int i = 0; i < kEntries; ++i) {
    ::Achievement a;
    a.num = 10000 + i;
    a.exclusiveThumbnail = 1;
    // Each kind of text has its own block of 100,000 codes, so 1,000 entries cannot run into each
    // other: entry 5 uses 200005, 300005, 400005 and 500005.
    a.informationCode = 200000 + i;
    a.HintCode = 300000 + i;
    Table::Achievement.Add(a);
    Text(a.informationCode, "Achievement number " + std::to_string(i));
    Text(a.HintCode, "Hint for number " + std::to_string(i));
    ::History h;
    h.num = 23000 + i;
    h.imageCode = 1;
    h.titleCode = 400000 + i;
    // The same code as the achievement's hint with this index, whose text was added above; adding
    // it again would put a second row with that number in the language table.
    h.hintCode = 300000 + i;
    Table::History.Add(h);
    Text(h.titleCode, "Entry " + std::to_string(i));
    ::Character c;
    c.num = i;
    c.type = i % 3;
    c.nameCode = 500000 + i;
    c.profileImageCode = 1;
    Table::Character.Add(c);
    Text(c.nameCode, "Character " + std::to_string(i));
  }
  ::SourceList picture;
  // The image fields set in the loop all hold 1, the number of this single record.
  picture.Num = 1;
  picture.Image = "Images/pic";
  Table::SourceList.Add(picture);
}

// Everything a collection tab needs to run without a window or a disk. Much of it is global
// (tables, save settings, player data, language source), so the constructor sets it up, the
// destructor takes it down, and two fixtures must not be alive at once.
struct Fixture {
  Fixture()
      : engine(std::make_unique<NullPlatform>(DeviceFacts{}, std::make_unique<NullDevice>()),
               std::make_unique<ManualClock>()),
        tweens(engine),
        canvas(engine) {
    SetContentFolder(VELM_TEST_DATA_DIR);
    (void)text::TextSystem::Instance().LoadManifest(std::string(VELM_TEST_DATA_DIR) + "/Fonts/manifest.json");
    FillTables();
    // Save settings and preferences are in place before DataManager is initialised, and both use
    // the in-memory disk, so no real save is read or written.
    SaveStore::SetDefaultSettings({"player", disk});
    prefs = std::make_unique<PreferencesStore>("player", disk);
    DataManager::InitDefualtStoreSetting();
    DataManager::InitPlayerData();
    DataManager::PlayingOptions().Init();
    // Marks the even entries, 500 of each kind, by the numbers FillTables gave them: i = 2 sets
    // achievement 10002, history 23002 and character 2. This comes after the initialising calls,
    // so the marks go into data that is already set up.
    for (int i = 0; i < kEntries; i += 2) {
      DataManager::SetAchievementState(10000 + i, true);
      DataManager::SetHistoryState(23000 + i, true);
      DataManager::SetCharacterState(i, true);
    }
    Manager::StringTable::SetLanguageSource([] { return vantor::data::Languages::ENG; });
    sprite->name = "pic";
    sprite->width = 400;
    sprite->height = 300;
    screen = &canvas.Root().CreateChild("Screen");
    screen->Transform().SetStretch();
  }
  ~Fixture() {
    // The tree is hidden while tables, preferences and language source still exist, so whatever
    // components do on being deactivated can still use them. Engine and canvas are members and go
    // only after this body.
    canvas.Root().SetActive(false);
    Manager::StringTable::SetLanguageSource(nullptr);
    prefs.reset();
    SaveStore::SetDefaultSettings({});
    Table::ClearAll();
  }
  // Every sprite name resolves to the same sprite, so picture loading has no part in the figures.
  // The lambda holds `this`, so the fixture has to outlive any tab built with the context.
  vantor::ui::ScreenContext Context() {
    return vantor::ui::ScreenContext{engine, [this](const std::string&) -> SpritePtr { return sprite; }, nullptr};
  }

  // Order matters: tweens and canvas are constructed from the engine, and members are destroyed in
  // reverse, so the engine outlives both.
  Engine engine;
  tween::TweenManager tweens;
  ui::Canvas canvas;
  std::shared_ptr<MemoryFileSystem> disk = std::make_shared<MemoryFileSystem>();
  std::unique_ptr<PreferencesStore> prefs;
  std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
  Node* screen = nullptr;
};

// Builds the tab under the fixture's screen but does not show it; the benchmarks call
// OnComponentAppears themselves.
template <class Tab>
Tab& BuildTab(Fixture& f) {
  Tab& tab = Tab::Build(*f.screen, f.Context());
  tab.Initialize();
  return tab;
}

// Hidden, then shown and drawn: one frame of a tab switch (the slide's first frame).
template <class Tab>
void BM_SwitchToTab(benchmark::State& state) {
  Fixture f;
  Tab& tab = BuildTab<Tab>(f);
  for (auto _ : state) {
    // Hiding is inside the timed loop, so the figure covers the hide, the rebuild and the frame.
    tab.OnComponentDisappears();
    tab.OnComponentAppears();
    f.engine.RunFrame();
  }
  state.counters["rows"] = static_cast<double>(tab.scroller->NumberOfCells());
}

// The same switch with texts never laid out before (every row's title new): the first visit.
void BM_FirstSwitchToAchievements(benchmark::State& state) {
  Fixture f;
  auto& tab = BuildTab<vantor::ui::AchievementUIComponent>(f);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tab.OnComponentDisappears();
    // The round number becomes part of each text, so a layout cached in an earlier round never
    // matches.
    ++round;
    // Clears the whole table, history titles and character names included; only the achievement
    // texts are put back, as this benchmark shows no other tab.
    Table::Language.Clear();
    for (int i = 0; i < kEntries; ++i) {
      Text(200000 + i, "Achievement number " + std::to_string(i) + " of round " + std::to_string(round));
      Text(300000 + i, "Hint for number " + std::to_string(i) + " of round " + std::to_string(round));
    }
    state.ResumeTiming();
    tab.OnComponentAppears();
    f.engine.RunFrame();
  }
}
BENCHMARK(BM_FirstSwitchToAchievements)->Unit(benchmark::kMicrosecond);

// A frame of scrolling, about three screens a second, wrapping at the end.
template <class Tab>
void BM_ScrollTab(benchmark::State& state) {
  Fixture f;
  Tab& tab = BuildTab<Tab>(f);
  // The tab is shown and two frames run before the loop, so ScrollSize is read from a filled list
  // and the first build is not timed.
  tab.OnComponentAppears();
  f.engine.RunFrames(2);
  const float range = tab.scroller->ScrollSize();
  float position = 0;
  for (auto _ : state) {
    position += 53;
    if (position > range) position = 0;
    tab.scroller->SetScrollPosition(position);
    f.engine.RunFrame();
  }
  state.counters["shown"] = static_cast<double>(tab.scroller->ShownCount());
}

using vantor::ui::AchievementUIComponent;
using vantor::ui::CharacterListUIComponent;
using vantor::ui::HistoryUIComponent;
// Each registration builds its own Fixture, so no tab inherits progress or tables from the one
// before.
BENCHMARK(BM_SwitchToTab<AchievementUIComponent>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SwitchToTab<HistoryUIComponent>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SwitchToTab<CharacterListUIComponent>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollTab<AchievementUIComponent>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollTab<HistoryUIComponent>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollTab<CharacterListUIComponent>)->Unit(benchmark::kMicrosecond);

}  // namespace
