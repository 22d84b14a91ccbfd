// Pictures of the platform screens with the bundled content, fonts and art, in two languages:
// the store (idle, and with the reward message), the full-screen advertisement with the banner,
// and the offerwall. Written to VELM_LOOK_DIR when it is set (for looking at them), else to a
// scratch folder; each must show more than a blank screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>

#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/resource/ContentFolder.h"
#include "engine/resource/ImageFile.h"
#include "engine/resource/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "game/localisation/FontManager.h"
#include "game/localisation/SpriteAtlas.h"
#include "game/plugins/PluginManager.h"
#include "game/progress/DataManager.h"
#include "game/startup/PlayerDataSetup.h"
#include "game/story/StoryBoot.h"
#include "game/tables/Table.h"
#include "game/ui/GameUIComponent.h"
#include "game/ui/PopupMessageUtility.h"
#include "game/ui/store/RewardedPayout.h"
#include "game/ui/store/StoreButton.h"
#include "game/ui/store/StoreUIComponent.h"

namespace {

namespace fs = std::filesystem;
using vantor::plugin::PluginManager;

// The process id keeps the scratch folders of test runs at the same time apart. An empty variable
// counts as not set.
fs::path LookFolder() {
  if (const char* dir = std::getenv("VELM_LOOK_DIR"); dir && *dir) return dir;
  return fs::temp_directory_path() / ("velm-look-" + std::to_string(::getpid()));
}

// Distinct colours in a saved picture: a blank or one-colour screen has very few.
size_t Colours(const fs::path& png) {
  auto pixels = engine::ImageFile::Load(png.string());
  // A picture that cannot be read counts as having no colours, so the caller's check fails instead
  // of reading missing pixels.
  if (!pixels) return 0;
  std::set<uint32_t> seen;
  const auto& p = pixels.Value().rgba;
  // Looks at one pixel in 97, four bytes each, and leaves out alpha. At 540 by 960 that is 5345
  // samples; as 97 does not divide the width, they fall on different columns from row to row.
  for (size_t i = 0; i + 3 < p.size(); i += 4 * 97) seen.insert(p[i] << 16 | p[i + 1] << 8 | p[i + 2]);
  return seen.size();
}

TEST(PlatformLookTest, TheStoreTheAdvertisementAndTheOfferwall) {
  // One language table stands for the whole bundle: without it the test is skipped, not failed.
  if (!fs::exists(fs::path(VELM_TEST_DATA_DIR) / "StreamingAssets" / "LanguageKOR.bytes"))
    GTEST_SKIP() << "no bundled content in the data folder";
  const fs::path out = LookFolder();
  fs::create_directories(out);
  for (const char* language : {"ENG", "KOR"}) {
    const fs::path data = out / (std::string("data-") + language);
    // Each language starts with an empty player folder, so tickets or settings saved by an earlier
    // run or by the other language cannot change the pictures.
    fs::remove_all(data);
    fs::create_directories(data);
    engine::SetContentFolder(VELM_TEST_DATA_DIR);
    // The tables are static and would otherwise still hold the rows of the previous language's
    // pass.
    Table::ClearAll();
    constexpr int kWidth = 540, kHeight = 960;
    auto device = engine::sdl::SdlRenderDevice::Offscreen(kWidth, kHeight);
    ASSERT_NE(device, nullptr);
    engine::RenderDevice& renderer = *device;
    engine::DeviceFacts facts;
    facts.screenWidth = kWidth;
    facts.screenHeight = kHeight;
    facts.safeArea = {0, 0, kWidth, kHeight};
    engine::Engine e(std::make_unique<engine::NullPlatform>(facts, std::move(device)),
                     std::make_unique<engine::ManualClock>());
    engine::Resources resources(e.GetPlatform().Renderer());
    vantor::PlayerDataSetup playerData(e, data.string());
    vantor::ui::StoryBoot boot;
    ASSERT_TRUE(boot.Boot(e, language, std::cerr));
    engine::tween::TweenManager tweens(e);
    {
      engine::ui::Canvas canvas(e);
      canvas.SetClearColor({236, 238, 243, 255});
      Manager::SpriteAtlas atlases;
      atlases.Load();
      // Refers to the atlases instead of copying them, so they must stay alive as long as a screen
      // may ask for a sprite.
      auto sprites = [&atlases](const std::string& name) { return atlases.GetSprite(name); };
      Manager::FontManager fonts;
      fonts.AddSceneRoot(canvas.Root());
      const vantor::ui::ScreenContext context{e, sprites, &fonts};

      vantor::ui::GameUIComponent game;
      engine::Node& titleBar = canvas.Root().CreateChild("TitleBar");
      titleBar.Transform().SetAnchors({0, 1}, {1, 1});
      titleBar.Transform().SetPivot({0.5f, 1});
      titleBar.Transform().SetSizeDelta({0, 160});
      auto& storeButton = vantor::ui::StoreButton::Build(titleBar, context);
      game.m_storeButton = &storeButton;
      engine::Node& gameScreen = canvas.Root().CreateChild("GameScreen");
      gameScreen.Transform().SetStretch();
      auto& store = vantor::ui::StoreUIComponent::Build(gameScreen, context);
      engine::Node& popUp = canvas.Root().CreateChild("PopUpRoot");
      popUp.Transform().SetStretch();
      auto& popups = canvas.Root().CreateChild("Popups").AddComponent<vantor::UIExtension::PopupMessageUtility>();
      popups.SetPopUpRoot(popUp);
      engine::Node& overlay = canvas.Root().CreateChild("PlatformOverlay");
      overlay.Transform().SetStretch();
      auto settings = vantor::plugin::LoadLocalAdSettings("", "");
      ASSERT_TRUE(settings.Ok()) << settings.ErrorMessage();
      // With no automatic answer for the advertisement and the offerwall, both stay on screen to
      // be pictured, and the test closes the advertisement itself.
      settings.Value().headlessRewarded = vantor::plugin::HeadlessPolicy::None;
      settings.Value().offerwall.headless = "none";
      PluginManager& plugins = PluginManager::Get();
      plugins.Init(settings.Value());
      plugins.SetOverlayRoot(overlay, sprites);
      fonts.ChangeAllFonts();
      RewardADCoolTime coolTime;  // this player's
      coolTime.DoInit();
      // Hands out the address of a local object, which is why it is taken back before this block
      // ends.
      vantor::ui::UseRewardCoolTime(&coolTime);
      store.Initialize(game);
      // Agreed beforehand, so that Show opens the store and not the agreement question.
      vantor::util::DataManager::SetTicketManagingAgreementState(true);

      // Draws, presents and saves the current screen. A failed ASSERT in here leaves only the
      // lambda: the test then carries on with its next step.
      auto shot = [&](const std::string& name) {
        e.RunFrames(2);
        canvas.DrawTree();
        renderer.Present();
        const fs::path path = out / (name + "-" + language + ".png");
        ASSERT_TRUE(renderer.SavePNG(path.string()).Ok());
        EXPECT_GT(Colours(path), 12u) << path;
        std::cout << path.string() << "\n";
      };
      e.RunFrames(90);  // the network is ready, both units loaded
      store.Show();
      e.RunFrames(30);
      // Applied again because the first call ran before the store was shown; the same is done
      // after the advertisement and the reward message appear.
      fonts.ChangeAllFonts();
      shot("store");
      // These checks stop the test early if the video cannot start; otherwise the later pictures
      // would show the wrong screen under the right name.
      ASSERT_EQ(store.uiState, vantor::ui::StoreUIComponent::UIState::Enabled);
      ASSERT_TRUE(store.VideoButtonReady());
      ASSERT_TRUE(plugins.AdNetwork()->IsRewardedAdReady(settings.Value().rewardedUnitId));
      store.WatchRewardedVideo();
      e.RunFrames(60 * 7);  // the rewarded video plays, the close control shows
      fonts.ChangeAllFonts();
      shot("advertisement");
      plugins.ReadyBanner();
      // Together with the 420 frames before the picture this makes 960, which takes the video past
      // its end. Closing it sooner would earn nothing, and the reward picture would lack its
      // message.
      e.RunFrames(60 * 9);  // played to its end: the reward is earned
      ASSERT_TRUE(plugins.OnEscClick());  // the back key closes it
      e.RunFrames(60);
      fonts.ChangeAllFonts();
      shot("store-reward");
      // The store goes back to idle only when the reward message closes, so this must come before
      // the offerwall is opened.
      popups.Close();
      store.OpenOfferwall();
      e.RunFrames(120);
      shot("offerwall");
      // The plugin manager is one shared object that outlives this pass, while its overlay node
      // belongs to the canvas. It is shut down while that canvas still exists, and the next
      // language starts it afresh.
      plugins.Shutdown();
      vantor::ui::UseRewardCoolTime(nullptr);
    }
  }
  if (!std::getenv("VELM_LOOK_DIR")) fs::remove_all(out);
}

}  // namespace
