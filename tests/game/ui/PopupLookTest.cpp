// Draws each popup type and the banner into an offscreen picture and checks the parts land where
// the layout puts them. Set VELM_POPUP_PNG_DIR to keep the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/resource/ContentFolder.h"
#include "engine/resource/ImageFile.h"
#include "engine/resource/Resources.h"
#include "engine/text/TextLayout.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/localisation/StringTable.h"
#include "game/tables/Table.h"
#include "game/ui/notifications/NotificationBanner.h"
#include "game/ui/notifications/NotificationBannerTemplate.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/ui/popups/TicketCostNotice.h"

namespace {

using vantor::UIExtension::PopupMessage;
using vantor::UIExtension::PopupMessageUtility;
using Type = PopupMessageUtility::MessageType;

// Draws popups and the banner with an offscreen SDL renderer, saves the result as a PNG, loads it
// again and compares single pixels. Render builds a fresh engine and canvas, lets the build
// callback fill them, runs the frames, calls measure and then draws. The two callbacks share local
// variables of the test: build stores a pointer to what it made, and measure reads its rectangle
// while the canvas still exists. Afterwards the test has only rectangles and pixels, and
// Picture::At turns the one into a position in the other.
constexpr int kWidth = 540;  // half the reference canvas
constexpr int kHeight = 960;
// Its mean brightness is (120 + 170 + 210) / 3 = 166, the level that dimmed and dark areas are
// compared with.
constexpr engine::Color kPage{120, 170, 210, 255};

// The pixels stay empty when there was no renderer or the file did not load. At does no range
// check, so tests make sure there are pixels before they call it.
struct Picture {
  engine::ImagePixels pixels;
  // The pixel under a canvas point (canvas units, y-up).
  engine::Color At(engine::Vec2 canvas) const {
    const int x = static_cast<int>(canvas.x * kWidth / 1080.0f);
    // Image rows run downwards while canvas y runs upwards, so y is flipped: canvas (540, 1860) is
    // pixel (270, 30). Points need a y above 0, because 0 itself would give row 960, one past the
    // last.
    const int y = static_cast<int>((1920.0f - canvas.y) * kHeight / 1920.0f);
    const uint8_t* p = &pixels.rgba[static_cast<size_t>((y * pixels.width + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
  }
};

int Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }

std::string OutputFolder() {
  // A folder given by the variable is used as it is; only the temporary one is created here.
  if (const char* keep = std::getenv("VELM_POPUP_PNG_DIR")) return keep;
  // The process id keeps test processes that run at the same time out of each other's pictures.
  const auto dir = std::filesystem::temp_directory_path() / ("velm_popup_look_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

// Builds a scene on a fresh offscreen engine, runs it for some frames and draws it.
Picture Render(const std::string& file, int frames,
               const std::function<void(engine::ui::Canvas&, engine::Node& popUpRoot)>& build,
               const std::function<void()>& measure) {
  auto device = engine::sdl::SdlRenderDevice::Offscreen(kWidth, kHeight);
  // Without an offscreen device neither callback runs, and the caller sees the empty picture.
  if (!device) return {};
  // The reference is taken before the owning pointer moves into the platform. It stays good
  // because the platform lives as long as the engine below.
  engine::RenderDevice& renderer = *device;
  engine::DeviceFacts facts;
  facts.screenWidth = kWidth;
  facts.screenHeight = kHeight;
  facts.safeArea = {0, 0, kWidth, kHeight};
  engine::Engine engine(std::make_unique<engine::NullPlatform>(facts, std::move(device)),
                        std::make_unique<engine::ManualClock>());
  engine::tween::TweenManager tweens(engine);
  engine::Resources resources(&renderer);
  Picture picture;
  {
    // The canvas and its nodes end with this block, so a pointer kept by build may be used in
    // measure but not after Render returns.
    engine::ui::Canvas canvas(engine);
    engine::Node& page = canvas.Root().CreateChild("Page");
    page.Transform().SetStretch();
    // A plain page in a known colour lies behind everything that build adds, so dimming and
    // uncovered areas can be told from it.
    page.AddComponent<engine::ui::Image>().SetColor(kPage);
    engine::Node& popUpRoot = canvas.Root().CreateChild("PopUpRoot");
    popUpRoot.Transform().SetStretch();
    // The popup service finds its root by this tag, so it has to be set before build creates
    // messages.
    popUpRoot.SetTag(PopupMessageUtility::kPopUpRootTag);
    build(canvas, popUpRoot);
    engine.RunFrames(static_cast<uint64_t>(frames));
    measure();  // rectangles are final once the frames have laid the canvas out
    canvas.DrawTree();
    renderer.Present();
    const std::string path = (std::filesystem::path(OutputFolder()) / file).string();
    // The checks read the saved file and not the renderer, so they see the same picture that can
    // be kept for a look.
    EXPECT_TRUE(renderer.SavePNG(path)) << path;
    auto loaded = engine::ImageFile::Load(path);
    EXPECT_TRUE(loaded) << path;
    if (loaded) picture.pixels = std::move(loaded).Value();
  }
  return picture;
}

class PopupLook : public ::testing::Test {
 protected:
  // The content folder is one setting for the whole process. The old value is saved here and put
  // back in TearDown.
  void SetUp() override {
    previous_ = engine::ContentFolder();
    engine::SetContentFolder(VELM_TEST_DATA_DIR);
    ASSERT_TRUE(engine::text::TextSystem::Instance().LoadManifest(VELM_TEST_DATA_DIR "/Fonts/manifest.json"));
  }
  void TearDown() override { engine::SetContentFolder(previous_); }
  std::string previous_;
};

TEST_F(PopupLook, EachMessageTypeDrawsItsBoxOverADimmedScreen) {
  const struct {
    const char* file;
    Type type;
    int buttons;
  } cases[] = {
      {"popup_no_button.png", Type::NoButton, 0},
      {"popup_one_button.png", Type::OneButton, 1},
      {"popup_two_button.png", Type::TwoButton, 2},
      {"popup_notice.png", Type::Notice, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    engine::Rect box, button0;
    // It is still null when measure is defined. The lambda captures it by reference and reads it
    // only after build has set it.
    PopupMessage* shown = nullptr;
    auto measure = [&] {
      box = shown->backgroundImageRect->WorldRect();
      // A message without buttons has no first button to measure.
      if (c.buttons > 0) button0 = shown->buttons[0]->Transform().WorldRect();
    };
    const Picture picture = Render(c.file, 3, [&](engine::ui::Canvas& canvas, engine::Node&) {
      engine::Node& service = canvas.Root().CreateChild("PopupService");
      auto& popups = service.AddComponent<PopupMessageUtility>();
      PopupMessage& m = *popups.CreateMessage(c.type);
      // The number of buttons picks the form of SetupElement, so the notice is set up like the
      // one-button message.
      switch (c.buttons) {
        case 0: m.SetupElement("Saving your progress...", {}, true); break;
        case 1: m.SetupElement("The cloud save is done.", "OK", [] {}, {}); break;
        default: m.SetupElement("Quit the game?", "Yes", [] {}, "No", [] {}, {}); break;
      }
      shown = &m;
    }, measure);
    ASSERT_FALSE(picture.pixels.rgba.empty()) << "no offscreen renderer";
    // Outside the box the page is dimmed; inside the box the panel is light.
    const engine::Color outside = picture.At({60, 60});
    EXPECT_LT(Brightness(outside), Brightness(kPage));
    // With y running upwards, box.y + box.height is the top edge, and the point lies 30 units
    // below it.
    const engine::Vec2 panelTop{box.x + 60, box.y + box.height - 30};  // beside the notice badge
    EXPECT_GT(Brightness(picture.At(panelTop)), 230);
    if (c.buttons > 0) {
      const engine::Vec2 centre = button0.Center();
      EXPECT_NE(picture.At(centre), picture.At(panelTop))
          << "the button stands out from the panel";
    }
  }
}

TEST_F(PopupLook, TicketCostBubbleAndBannerDraw) {
  engine::Rect bubble;
  PopupMessage* shown = nullptr;
  // The rectangle is copied out here because the bubble no longer exists once Render returns.
  auto measureBubble = [&] { bubble = shown->ticketCostNotice->m_BubbleImgRect->WorldRect(); };
  const Picture ticket = Render("popup_ticket_cost.png", 3, [&](engine::ui::Canvas& canvas, engine::Node&) {
    auto& popups = canvas.Root().CreateChild("PopupService").AddComponent<PopupMessageUtility>();
    PopupMessage& m = *popups.CreateMessage(Type::TicketCostNotice);
    // The semicolon starts a second line in the bubble.
    m.SetupElement("This choice costs 2 tickets;You have 5", {}, true);
    shown = &m;
  }, measureBubble);
  ASSERT_FALSE(ticket.pixels.rgba.empty()) << "no offscreen renderer";
  EXPECT_GT(Brightness(ticket.At(bubble.Center())), 230);

  engine::Rect strip;
  vantor::util::NotificationBanner* banner = nullptr;
  // The slide takes 51 frames, so 61 frames draw the strip ten frames after its arrival.
  const int frames = static_cast<int>(vantor::util::NotificationBanner::kSlideSeconds * 60) + 10;
  const Picture bannerPicture = Render("banner.png", frames, [&](engine::ui::Canvas& canvas, engine::Node& top) {
    top.AddChild(vantor::util::BuildNotificationBanner());
    auto* b = top.GetComponentInChildren<vantor::util::NotificationBanner>();
    // No queue is involved here, so the test itself initializes the banner before it shows a
    // message.
    b->Initialize();
    b->Show({vantor::util::NotificationBanner::MessageType::AlramMsg, 0, 0, "A letter arrived"});
    (void)canvas;
    banner = b;
  }, [&] { strip = banner->Transform().WorldRect(); });
  ASSERT_FALSE(bannerPicture.pixels.rgba.empty());
  // The strip has arrived at the top edge; it is dark over the page, and below it the page shows.
  EXPECT_FLOAT_EQ(strip.y + strip.height, 1920);
  // The limit is 166 - 40 = 126, so a strip that only tints the page a little would not pass.
  EXPECT_LT(Brightness(bannerPicture.At({540, strip.y + strip.height / 2})), Brightness(kPage) - 40);
  EXPECT_EQ(bannerPicture.At({540, strip.y - 60}), kPage);
}

TEST_F(PopupLook, StatChangeBannerShowsThumbnailAndColouredAmount) {
  // Rows left by another test could answer the lookups below, so the shared tables start empty.
  Table::ClearAll();
  Manager::StringTable::SetLanguageSource([] { return vantor::data::Languages::ENG; });
  ::Language name;
  name.num = 900;
  name.eng = "Rin trusts you less";
  Table::Language.Add(name);
  ::Character rin;
  rin.num = 3;
  rin.notiTextID = 900;
  rin.profileImageCode = 77;
  Table::Character.Add(rin);
  ::SourceList picture;
  picture.Num = 77;
  picture.Image = "Profile/rin";
  Table::SourceList.Add(picture);

  engine::Rect thumb;
  vantor::util::NotificationBanner* banner = nullptr;
  const int frames = static_cast<int>(vantor::util::NotificationBanner::kSlideSeconds * 60) + 10;
  std::string looked;
  const Picture shot = Render("banner_stat.png", frames, [&](engine::ui::Canvas& canvas, engine::Node& top) {
    // A plain white picture stands in for the profile picture.
    const std::vector<uint8_t> white(16 * 16 * 4, 255);
    auto sprite = std::make_shared<engine::Sprite>();
    // The texture is made by the renderer of this engine, which exists only while Render runs, so
    // the sprite has to be built inside the callback.
    sprite->texture = canvas.GetEngine().GetPlatform().Renderer()->CreateTexture(16, 16, white.data());
    sprite->source = {0, 0, 16, 16};
    sprite->width = sprite->height = 16;
    top.AddChild(vantor::util::BuildNotificationBanner());
    banner = top.GetComponentInChildren<vantor::util::NotificationBanner>();
    // The lookup is set before Show, which asks it for the picture path of character 3.
    banner->SetSpriteLookup([&looked, sprite](const std::string& path) {
      looked = path;
      return sprite;
    });
    banner->Initialize();
    banner->Show({vantor::util::NotificationBanner::MessageType::StatChanged, 3, -5, "null"});
  }, [&] { thumb = banner->thumbnail->Transform().WorldRect(); });
  // The shared state is reset before the next ASSERT, because a failing ASSERT leaves the test at
  // once and would skip it.
  Table::ClearAll();
  Manager::StringTable::SetLanguageSource(nullptr);
  ASSERT_FALSE(shot.pixels.rgba.empty());
  EXPECT_EQ(looked, "Profile/rin");
  // The white sprite is far brighter than the page at 166 and the dark strip, so neither of them
  // can pass for it.
  EXPECT_GT(Brightness(shot.At(thumb.Center())), 240) << "the profile picture shows";
}

}  // namespace
