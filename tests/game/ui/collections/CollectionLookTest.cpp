// Draws the three tabs and their detail panels with the bundled story's tables, pictures and
// fonts, in English, Korean and Thai, into offscreen pictures, and checks that the parts land
// where the layout puts them. Set VELM_COLLECTION_PNG_DIR to keep the pictures for a look.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/resource/ImageFile.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/localisation/FontManager.h"
#include "game/ui/Button.h"
#include "game/ui/collections/AchievementCellView.h"
#include "game/ui/collections/AchievementInfoUI.h"
#include "game/ui/collections/AchievementUIComponent.h"
#include "game/ui/collections/CharacterInfoUIComponent.h"
#include "game/ui/collections/CharacterListUIComponent.h"
#include "game/ui/collections/HistoryCellView.h"
#include "game/ui/collections/HistoryDescriptionUIComponent.h"
#include "game/ui/collections/HistoryUIComponent.h"
#include "game/ui/shell/SidePanelSlide.h"
#include "CollectionFixture.h"

namespace {

using namespace vantor::ui;
using collectiontest::DataManager;
using vantor::data::Languages;

// Each language pass builds a LookScene with its own engine, offscreen renderer and canvas, loads
// the tables through it, writes some progress, and then puts three tabs and three panels on one
// screen node. Frames advance the slides, Shot turns the canvas into pixels, and At and Varied
// sample those pixels inside the rectangles that the nodes report. The tables, the progress and
// the language source are static, so they outlive a scene: a pass has to clear the tables before
// Open and set the progress before a tab appears.
constexpr int kWidth = 540;  // half the reference canvas
constexpr int kHeight = 960;

// A folder given by the variable is used as it is and not created here. The fallback carries the
// process id, so test processes running side by side do not overwrite each other's pictures, and
// creating it again on a later call does nothing.
std::string OutputFolder() {
  if (const char* keep = std::getenv("VELM_COLLECTION_PNG_DIR")) return keep;
  const auto dir = std::filesystem::temp_directory_path() / ("velm_collection_look_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

// The game screen's parts on an offscreen renderer, with the bundled tables and atlases.
struct LookScene {
  // Declared first so that it is destroyed last: the tweens and the canvas are built on a
  // reference to it.
  std::unique_ptr<engine::Engine> engine;
  // Not owned: the device is moved into the platform that the engine holds, so this pointer is
  // good only while the engine lives.
  engine::RenderDevice* renderer = nullptr;
  std::unique_ptr<engine::tween::TweenManager> tweens;
  std::unique_ptr<engine::Resources> resources;
  std::unique_ptr<engine::ui::Canvas> canvas;
  Manager::SpriteAtlas atlases;
  Manager::FontManager fonts;
  engine::Node* screen = nullptr;
  std::string language;

  // Returns false both when there is no offscreen device and when the tables are not in after the
  // time limit; the caller skips the test in either case.
  bool Open(Languages lang, const std::string& name) {
    language = name;
    auto device = engine::sdl::SdlRenderDevice::Offscreen(kWidth, kHeight);
    if (!device) return false;
    // Taken before the move into the platform, which leaves `device` empty.
    renderer = device.get();
    engine::DeviceFacts facts;
    facts.screenWidth = kWidth;
    facts.screenHeight = kHeight;
    facts.safeArea = {0, 0, kWidth, kHeight};
    engine = std::make_unique<engine::Engine>(std::make_unique<engine::NullPlatform>(facts, std::move(device)),
                                              std::make_unique<engine::ManualClock>());
    tweens = std::make_unique<engine::tween::TweenManager>(*engine);
    resources = std::make_unique<engine::Resources>(renderer);
    canvas = std::make_unique<engine::ui::Canvas>(*engine);
    atlases.Load();
    // The language is captured by value because the source is static and is still asked after this
    // call has returned.
    Manager::StringTable::SetLanguageSource([lang] { return lang; });
    fonts.ChangeAllFonts();
    bool loaded = false;
    DataBaseManager::Ins().CommDBLoad([&loaded] { loaded = true; });
    // The files are read off the main thread: give the reads real time between frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The limit is in real time, not engine time, so a load that never reports back ends in a skip
    // and not in a hang.
    while (!loaded && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      engine->RunFrame();
    }
    screen = &canvas->Root().CreateChild("Screen");
    screen->Transform().SetStretch();
    return loaded;
  }

  // Takes the parts down against the order they were made in, the canvas first, so that no node is
  // left using tweens or resources that are gone. The check on the canvas covers an Open that
  // returned before making one.
  ~LookScene() {
    if (canvas) canvas->Root().SetActive(false);
    canvas.reset();
    tweens.reset();
    resources.reset();
  }

  // The lookup holds `this` and the fonts go in by address, so nothing built from this context may
  // outlive the scene. The tab-switch callback is left unset.
  ScreenContext Context() {
    return ScreenContext{*engine, [this](const std::string& path) { return atlases.GetSprite(path); }, &fonts};
  }

  // Counts 60 frames to a second and rounds to the nearest: 0.1 s gives 6.5, cut to 6 frames.
  // Without the added half, a product just under a whole number would lose a frame.
  void Seconds(double s) { engine->RunFrames(static_cast<uint64_t>(s * 60 + 0.5)); }

  // Saves the picture and loads it again, so the checks read the same pixels that are kept on
  // disk. The language in the name, as in history_tab_ko.png, stops the passes from replacing each
  // other's files.
  engine::ImagePixels Shot(const std::string& what) {
    canvas->DrawTree();
    renderer->Present();
    const std::string path = (std::filesystem::path(OutputFolder()) / (what + "_" + language + ".png")).string();
    EXPECT_TRUE(renderer->SavePNG(path)) << path;
    auto loaded = engine::ImageFile::Load(path);
    EXPECT_TRUE(loaded) << path;
    return loaded ? std::move(loaded).Value() : engine::ImagePixels{};
  }
};

// The pixel under a canvas point (canvas units, y-up).
engine::Color At(const engine::ImagePixels& p, engine::Vec2 canvas) {
  const int x = std::clamp(static_cast<int>(canvas.x * kWidth / 1080.0f), 0, kWidth - 1);
  // The picture's rows run downwards, so y is flipped: canvas y 60 gives (1920 - 60) * 960 / 1920
  // = row 930. The clamp matters at the edge, where y 0 gives 960, one past the last row.
  const int y = std::clamp(static_cast<int>((1920.0f - canvas.y) * kHeight / 1920.0f), 0, kHeight - 1);
  const uint8_t* px = &p.rgba[static_cast<size_t>((y * p.width + x) * 4)];
  return {px[0], px[1], px[2], px[3]};
}

// Whether a rectangle of the picture holds more than one colour (something is drawn there).
bool Varied(const engine::ImagePixels& p, const engine::Rect& r) {
  // Compares samples 6 units apart, which is 3 pixels, with the first one, staying 2 units inside
  // the edges so that a neighbour's border does not count. A rectangle 4 units or less in either
  // direction has no samples and yields false.
  const engine::Color first = At(p, {r.x + 2, r.y + 2});
  for (float y = r.y + 2; y < r.y + r.height - 2; y += 6) {
    for (float x = r.x + 2; x < r.x + r.width - 2; x += 6) {
      if (!(At(p, {x, y}) == first)) return true;
    }
  }
  return false;
}

class CollectionLook : public collectiontest::CollectionTest {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::filesystem::path(VELM_TEST_DATA_DIR) / "StreamingAssets" / "Achievement.bytes"))
      GTEST_SKIP() << "the build has no bundled tables";
  }
  // Part of the story found: some achievements, archive entries and characters.
  static void Progress() {
    DataManager::SetAchievementState(10000, true);
    DataManager::SetAchievementState(10001, true);
    DataManager::SetAchievementHintState(10002, true);
    DataManager::SetHistoryState(23000, true);
    DataManager::SetHistoryState(23001, true);
    // Unlocked and disabled together, so the archive's picture includes an entry of that kind.
    DataManager::SetHistoryDisableState(23001, true);
    DataManager::SetHistoryHintState(23002, true);
    DataManager::SetCharacterUnLock(2);
    // Character 2 is the one whose profile is opened below, where the stat bar has to be active.
    DataManager::SetCharacterStat(2, 72);
    DataManager::SetCharacterUnLock(3);
    DataManager::SetCharacterLock(3);
    DataManager::SetCharacterInfoAddList(3);
    DataManager::SetClearCount(1);
  }
};

TEST_F(CollectionLook, EachTabAndPanelInEnglishKoreanAndThai) {
  const std::pair<Languages, const char*> languages[] = {
      {Languages::ENG, "en"}, {Languages::KOR, "ko"}, {Languages::THA, "th"}};
  for (const auto& [lang, name] : languages) {
    SCOPED_TRACE(name);
    // Clears what the previous language left behind, so that Open loads into empty tables.
    Table::ClearAll();
    DataBaseManager::ResetIns();
    DataManager::SetCharacterList({});
    LookScene scene;
    // The skip leaves the whole test, so the languages after this one are not tried either.
    if (!scene.Open(lang, name)) GTEST_SKIP() << "no offscreen renderer, or the tables did not load";
    Progress();
    const ScreenContext context = scene.Context();

    auto& achievements = AchievementUIComponent::Build(*scene.screen, context);
    auto& history = HistoryUIComponent::Build(*scene.screen, context);
    auto& characters = CharacterListUIComponent::Build(*scene.screen, context);
    auto& achievementPanel = AchievementInfoUI::Build(*scene.screen, context);
    auto& historyPanel = HistoryDescriptionUIComponent::Build(*scene.screen, context);
    auto& characterPanel = CharacterInfoUIComponent::Build(*scene.screen, context);
    // Each tab is handed its panel before it is initialised; opening an entry from a row goes
    // through this link.
    achievements.SetInfoPanel(&achievementPanel);
    history.SetDescriptionPanel(&historyPanel);
    characters.SetInfoPanel(&characterPanel);
    for (TabUIComponent* tab : std::initializer_list<TabUIComponent*>{&achievements, &history, &characters}) tab->Initialize();
    achievementPanel.ResetPanel();
    historyPanel.ResetPanel();
    characterPanel.ResetPanel();
    // The extra 0.1 s is six frames past the end of the slide, so the pictures show a panel at
    // rest.
    const double slid = SidePanelSlide::kSlideSeconds + 0.1;

    // Achievements: an unlocked row draws its picture; the panel covers the list.
    achievements.OnComponentAppears();
    scene.Seconds(0.1);
    auto* first = dynamic_cast<AchievementCellView*>(achievements.scroller->GetShownCell(0));
    ASSERT_NE(first, nullptr);
    auto pixels = scene.Shot("achievement_tab");
    EXPECT_TRUE(Varied(pixels, first->image->Transform().WorldRect())) << "the unlocked row's picture";
    EXPECT_TRUE(Varied(pixels, first->title->Transform().WorldRect())) << "its title";
    auto* withPicture = dynamic_cast<AchievementCellView*>(achievements.scroller->GetShownCell(1));
    ASSERT_NE(withPicture, nullptr);
    // Calls the cell directly, so this does not depend on where the row lies or on what a tap
    // would hit.
    withPicture->OnClick();
    scene.Seconds(slid);
    pixels = scene.Shot("achievement_panel");
    EXPECT_TRUE(Varied(pixels, achievementPanel.m_text->Transform().WorldRect()));
    EXPECT_TRUE(Varied(pixels, achievementPanel.m_Image->Transform().WorldRect())) << "its picture";
    // Two points on one row, at pixels x 270 and x 30, must match; list content showing through at
    // either would make them differ.
    EXPECT_EQ(At(pixels, {540, 60}), At(pixels, {60, 60})) << "the panel's backdrop hides the list";
    achievementPanel.Close();
    scene.Seconds(slid);
    achievements.OnComponentDisappears();

    // The archive: the grid; the panel on its description.
    history.OnComponentAppears();
    scene.Seconds(0.1);
    auto* row = dynamic_cast<HistoryCellView*>(history.scroller->GetShownCell(0));
    ASSERT_NE(row, nullptr);
    pixels = scene.Shot("history_tab");
    EXPECT_TRUE(Varied(pixels, row->contents[0].frame->Transform().WorldRect()));
    row->ShowContent(0);
    scene.Seconds(slid);
    // The panel opens on the picture with the text scaled down to nothing, so the switch has to
    // finish before the text can be checked.
    historyPanel.SwitchContent();
    scene.Seconds(HistoryDescriptionUIComponent::kSwitchSeconds + 0.1);
    pixels = scene.Shot("history_panel");
    EXPECT_TRUE(Varied(pixels, historyPanel.descriptionText->Transform().WorldRect()));
    historyPanel.Close();
    scene.Seconds(slid);
    history.OnComponentDisappears();

    // Characters: the list; the profile of a character with the bar and a revealed fact.
    characters.OnComponentAppears();
    scene.Seconds(0.1);
    pixels = scene.Shot("character_tab");
    auto* main = characters.scroller->GetShownCell(0);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(Varied(pixels, main->Transform().WorldRect()));
    // Opened from the table row and not by a tap, so the choice does not depend on the list's
    // order.
    characterPanel.Show(*Table::Character.Find(2));
    scene.Seconds(slid);
    pixels = scene.Shot("character_panel");
    EXPECT_TRUE(characterPanel.statSlider->GetNode().ActiveInHierarchy());
    characterPanel.m_ScrollRect->SetNormalizedPosition(1);
    scene.Seconds(0.1);
    pixels = scene.Shot("character_panel_end");
    ASSERT_FALSE(characterPanel.m_addInfoItemList.empty());
    EXPECT_TRUE(Varied(pixels, characterPanel.informationText->Transform().WorldRect()));
    // Replaces this pass's language. If an assertion leaves the test early, the fixture's
    // destructor still clears the source.
    Manager::StringTable::SetLanguageSource([] { return Languages::ENG; });
  }
}

}  // namespace
