// The chat's overlays drawn with the bundled story: the chat view with the real text system,
// fonts and atlases, a chat filled with real records of the chapter, then each overlay opened by
// the interpreter at a real record, drawn offscreen and checked where that is cheap (the overlay
// covers the chat, its pictures are the story's, its words fit and have every glyph). Set
// VELM_OVERLAY_SHOTS_DIR to a folder to keep the pictures. Skipped when the build has no story.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/resource/ContentFolder.h"
#include "engine/resource/ImageFile.h"
#include "engine/resource/Resources.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/SaveStore.h"
#include "engine/text/TextLayout.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "game/config/GameSetting.h"
#include "game/localisation/SpriteAtlas.h"
#include "game/localisation/StringTable.h"
#include "game/progress/DataManager.h"
#include "game/story/BundledStorySupport.h"
#include "game/story/ChatOverlays.h"
#include "game/story/ChatUIComponent.h"
#include "game/story/ChatCellTemplates.h"
#include "game/story/ChatView.h"
#include "game/startup/AppMain.h"
#include "game/story/ChatHost.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"
#include "game/tables/TableLoad.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;
using vantor::ui::ChatUIComponent;
using vantor::util::DataManager;
using NodeType = TagManager::Table::Tag::NodeType;

constexpr int kWidth = 720;  // two thirds of the reference canvas
constexpr int kHeight = 1280;

struct Picture {
  engine::ImagePixels pixels;
  // The pixel under a canvas point (canvas units, y-up).
  engine::Color At(Vec2 canvas) const {
    const int x = std::clamp(static_cast<int>(canvas.x * kWidth / 1080.0f), 0, kWidth - 1);
    const int y = std::clamp(static_cast<int>((1920.0f - canvas.y) * kHeight / 1920.0f), 0, kHeight - 1);
    const uint8_t* p = &pixels.rgba[static_cast<size_t>((y * pixels.width + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
  }
};

int Difference(engine::Color a, engine::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack && inner.y + inner.height <= outer.y + outer.height + slack;
}

std::string Describe(const Rect& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
  return out.str();
}

// The shown words have a glyph for every character in their own font or a fallback.
void ExpectAllGlyphs(const engine::ui::Text& text) {
  const auto missing = engine::text::TextSystem::Instance().MissingGlyphs(text.GetText(), text.Style());
  EXPECT_TRUE(missing.empty()) << missing.size() << " characters without a glyph in \"" << text.GetText() << "\"";
}

std::string SpriteNameOf(const engine::ui::Image* image) {
  return image && image->GetSprite() ? image->GetSprite()->name : std::string();
}

// The game's chat on an offscreen renderer with the bundled story booted.
class Scene {
 public:
  Scene()
      : device_(engine::sdl::SdlRenderDevice::Offscreen(kWidth, kHeight).release()),
        engine_(std::make_unique<engine::NullPlatform>(Facts(), std::unique_ptr<engine::RenderDevice>(device_)),
                std::make_unique<engine::ManualClock>()),
        resources_(device_) {}

  ~Scene() {
    if (view_) {
      chat_.SetPopoverUIComponent(vantor::ui::ePopoverUI::NONE, nullptr, false, false);
      chat_.StopChat();
      chat_.animationPopoverUIComponent.SetRawImage(nullptr);
      vantor::ui::ConnectOverlaySprites(chat_, nullptr);
    }
    view_.reset();
    DataBaseManager::ResetIns();
  }

  bool Boot(std::ostream& err) {
    AppMain::Options options;
    options.mode = AppMain::Mode::Model;
    options.language = "ENG";
    app_ = std::make_unique<AppMain>(engine_, options);
    app_->Start();
    if (!RunUntil([this] { return app_->TitleReady() || app_->BootFailed(); }, 100000) || app_->BootFailed()) {
      err << "the game did not boot\n";
      return false;
    }
    atlases_.Load();
    templates_ = vantor::ui::MakeChatCellTemplates(vantor::ui::ChatCellStyle{}, device_);
    view_ = std::make_unique<vantor::ui::ChatView>(canvas_.Root(), chat_);
    auto sprite = [this](const std::string& name) { return atlases_.GetSprite(name); };
    view_->SetSpriteLookup(sprite);  // the cells' and the overlays' pictures
    overlays_ = canvas_.Root().Find("Chat/Overlays");
    if (!overlays_) return false;
    // The clip's picture inside the video frame, as the game's window puts it there.
    if (Node* frame = overlays_->Find("Video/Frame")) {
      Node& clip = frame->CreateChild("VideoPicture");
      clip.Transform().SetStretch();
      chat_.animationPopoverUIComponent.SetRawImage(&clip.AddComponent<engine::ui::RawImage>());
      clip.SetActive(false);
    }
    chat_.Initialize();
    return true;
  }

  bool LoadChapter(int chapter) {
    if (chapter == loadedChapter_) return true;
    bool done = false;
    auto loaded = [&done] { done = true; };
    // One chapter's chat tables at a time, as the chapter loader keeps them.
    DataBaseManager::Ins().GetTableLoad()->ClearChatDataTables();
    DataBaseManager::Ins().ChapterDataLoad(chapter, std::move(loaded));
    if (!RunUntil([&done] { return done; }, 600)) return false;
    loadedChapter_ = chapter;
    return true;
  }

  // A fresh chat showing the last `count` cell records of the chapter before id, as a restored
  // save would show them, over the background of that point of the story.
  void FillBefore(int id, size_t count) {
    chat_.SetPopoverUIComponent(vantor::ui::ePopoverUI::NONE, nullptr, false, false);
    chat_.StopChat();
    chat_.Initialize();
    std::vector<int> shown;
    for (const ::ChatData& r : Table::ChatData) {
      if (static_cast<int>(r.num) >= id) continue;
      const auto type = static_cast<NodeType>(r.type);
      if (type == NodeType::NormalDialog || type == NodeType::SystemMessage || type == NodeType::Image ||
          type == NodeType::NormalDialog_Focused || type == NodeType::SystemMessage2 || type == NodeType::Artifact)
        shown.push_back(static_cast<int>(r.num));
    }
    const size_t first = shown.size() > count ? shown.size() - count : 0;
    for (size_t i = first; i < shown.size(); ++i) {
      if (chat_.CheckNameCellIsRequired(shown[i])) chat_.AddSaveChatDataList(vantor::data::SavedChatData(shown[i], true));
      chat_.AddSaveChatDataList(vantor::data::SavedChatData(shown[i], false));
    }
    DataManager::SetId(id);
    chat_.ResizeScrollRect(true);
    chat_.SetBackGroundImg(DataBaseManager::Ins().GetBgImage(id));
    engine_.RunFrames(3);
  }

  // Shows the record at id as the interpreter does and runs until its overlay is up.
  bool Open(int id, const char* overlay) {
    Node* node = overlays_->Find(overlay);
    if (!node) return false;
    DataManager::SetId(id);
    chat_.StartProcessChatData(false);
    return RunUntil([node] { return node->ActiveSelf(); }, 900);
  }

  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; !done(); ++frame) {
      if (frame >= maxFrames) return false;
      AppMain::WaitForTableReads();
      engine_.RunFrame();
    }
    return true;
  }
  void Frames(int n) { engine_.RunFrames(static_cast<uint64_t>(n)); }

  // Draws the canvas; kept in VELM_OVERLAY_SHOTS_DIR when that is set.
  Picture Shot(const std::string& file) {
    canvas_.DrawTree();
    device_->Present();
    const char* keep = std::getenv("VELM_OVERLAY_SHOTS_DIR");
    const std::filesystem::path folder =
        keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path() / ("velm_overlay_look_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / file).string();
    Picture picture;
    EXPECT_TRUE(device_->SavePNG(path).Ok()) << path;
    auto loaded = engine::ImageFile::Load(path);
    EXPECT_TRUE(loaded) << path;
    if (loaded) picture.pixels = std::move(loaded).Value();
    if (!keep) std::filesystem::remove_all(folder);
    return picture;
  }

  bool HasRenderer() const { return device_ != nullptr; }
  ChatUIComponent& Chat() { return chat_; }
  engine::Node& CanvasRoot() { return canvas_.Root(); }
  engine::SpritePtr Sprite(const std::string& name) { return atlases_.GetSprite(name); }
  const vantor::ui::ChatCellStyle& Style() const { return view_->Style(); }
  Node& Overlays() { return *overlays_; }

 private:
  static engine::DeviceFacts Facts() {
    engine::DeviceFacts facts;
    facts.screenWidth = kWidth;
    facts.screenHeight = kHeight;
    facts.safeArea = {0, 0, kWidth, kHeight};
    return facts;
  }

  engine::RenderDevice* device_;  // owned by the engine's platform
  engine::Engine engine_;
  engine::Resources resources_;
  engine::tween::TweenManager tweens_{engine_};
  engine::ui::Canvas canvas_{engine_};
  std::unique_ptr<AppMain> app_;
  Manager::SpriteAtlas atlases_;
  vantor::ui::ChatHost game_;
  ChatUIComponent chat_;
  std::unique_ptr<TemplateManager> templates_;
  std::unique_ptr<vantor::ui::ChatView> view_;
  Node* overlays_ = nullptr;
  int loadedChapter_ = 0;
};

// The bundled story's content and a new player, with the shipped fonts.
class OverlayLook : public bundledstory::BundledStoryFixture {
 protected:
  void SetUp() override {
    BundledStoryFixture::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(engine::text::TextSystem::Instance().LoadManifest(VELM_TEST_DATA_DIR "/Fonts/manifest.json").Ok());
    engine::SaveStore::SetDefaultSettings({bundledstory::kPlayerFolder, disk_});
    prefs_ = std::make_unique<engine::PreferencesStore>(bundledstory::kPlayerFolder, disk_);
    DataManager::SetDeviceLanguage("en");
    Table::ClearAll();
    DataBaseManager::ResetIns();
  }
  void TearDown() override {
    Manager::StringTable::SetLanguageSource(nullptr);
    BundledStoryFixture::TearDown();
  }
};

TEST_F(OverlayLook, EachOverlayOfTheBundledStoryDrawsOverTheChat) {
  using vantor::data::Languages;
  struct Case {
    const char* file;
    int id;              // a record of the bundled story
    const char* overlay;
    Languages language;
    const char* sprite;  // the picture the overlay shows ("" none)
  };
  const Case cases[] = {
      {"focused.png", 30002005, "Focused", Languages::ENG, "portrait_06"},
      {"focused_kor.png", 20002021, "Focused", Languages::KOR, "portrait_03"},
      {"monolog_picture.png", 10001028, "Monolog", Languages::ENG, "mono_01"},
      {"monolog_thumbnail.png", 10002021, "Monolog", Languages::ENG, "th_01"},
      {"monolog_plain.png", 10001034, "Monolog", Languages::ENG, ""},
      {"picture.png", 10001021, "Picture", Languages::ENG, "popup_01"},
      {"video.png", 20001012, "Video", Languages::ENG, ""},
  };
  auto scene = std::make_unique<Scene>();
  ASSERT_TRUE(scene->HasRenderer()) << "no offscreen renderer";
  std::ostringstream err;
  ASSERT_TRUE(scene->Boot(err)) << err.str();
  ChatUIComponent& chat = scene->Chat();
  bool plainKept = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Languages language = c.language;
    Manager::StringTable::SetLanguageSource([language] { return language; });
    ASSERT_TRUE(scene->LoadChapter(c.id / 10000000));
    const ::ChatData* record = DataBaseManager::Ins().GetChatData(c.id);
    ASSERT_NE(record, nullptr);
    scene->FillBefore(c.id, 10);
    ASSERT_GT(chat.SaveChatDataList().size(), 4u);
    const Picture plain = scene->Shot(plainKept ? "chat_before.png" : "chat_mid_chapter.png");
    plainKept = true;
    ASSERT_FALSE(plain.pixels.rgba.empty()) << "no offscreen renderer";

    ASSERT_TRUE(scene->Open(c.id, c.overlay));
    Node& overlay = *scene->Overlays().Find(c.overlay);
    Rect panel = overlay.Transform().WorldRect();  // what must differ from the plain chat
    std::optional<Rect> bubbleColour;               // a bubble that must show its own colour
    switch (static_cast<NodeType>(record->type)) {
      case NodeType::NormalDialog_Focused: {
        scene->Frames(2);
        auto& focused = chat.focusedChatPopoverUIComponent;
        EXPECT_EQ(SpriteNameOf(focused.profileImage.Get()), c.sprite);
        const Rect portrait = focused.profileImage->Transform().WorldRect();
        EXPECT_FLOAT_EQ(portrait.height, 1080);
        EXPECT_FLOAT_EQ(portrait.width, 540);  // the portraits are 500 x 1000
        const Rect bubble = focused.chatBackground->Transform().WorldRect();
        EXPECT_TRUE(Inside(bubble, {0, 0, 1080, 1920})) << Describe(bubble);
        EXPECT_TRUE(Inside(focused.text->Transform().WorldRect(), bubble)) << Describe(bubble);
        EXPECT_GE(focused.text->Transform().WorldRect().height, focused.text->PreferredHeight() - 0.5f);
        // The portrait stands on the strip the chat keeps free at its bottom.
        EXPECT_LE(portrait.y + portrait.height, focused.imageFixedHeight + focused.contentPadding + 0.5f);
        ExpectAllGlyphs(*focused.text.Get());
        ExpectAllGlyphs(*focused.speakerName.Get());
        EXPECT_FALSE(focused.speakerName->GetText().empty());
        panel = portrait;
        bubbleColour = bubble;
        break;
      }
      case NodeType::Monolog: {
        scene->Frames(10);
        auto& monolog = chat.monologPopoverUIComponent;
        ASSERT_NE(monolog.PulseSequence(), nullptr);
        EXPECT_TRUE(monolog.PulseSequence()->IsPlaying());
        if (record->thumbnail != 0) {
          EXPECT_EQ(SpriteNameOf(monolog.thumbnailImage.Get()), c.sprite);
        }
        EXPECT_EQ(monolog.thumbnailImage->GetNode().ActiveSelf(), record->thumbnail != 0);
        Node& box = *monolog.backgroundImageRectTransform.Get();
        const Rect words = monolog.text->Transform().WorldRect();
        panel = box.Transform().WorldRect();
        EXPECT_TRUE(Inside(words, panel)) << Describe(words) << " in " << Describe(panel);
        EXPECT_TRUE(Inside(panel, {0, 0, 1080, 1920})) << Describe(panel);
        EXPECT_GE(words.height + 0.5f, monolog.text->PreferredHeight());
        if (record->thumbnail != 0) {
          const Rect thumb = monolog.thumbnailImage->Transform().WorldRect();
          EXPECT_TRUE(Inside(thumb, panel)) << Describe(thumb);
          EXPECT_LE(words.y + words.height, thumb.y + 0.5f) << "the words start below the picture";
        }
        ExpectAllGlyphs(*monolog.text.Get());
        break;
      }
      case NodeType::Image_ForcePopup: {
        scene->Frames(2);
        auto& picture = chat.imagePopoverUIComponent;
        EXPECT_EQ(SpriteNameOf(picture.contentImage.Get()), c.sprite);
        EXPECT_EQ(picture.LastContentSize(), (Vec2{1080, 1920.0f * 1000 / 800}));  // popup_01 is 800 x 1000
        panel = {0, 960 - 1350.0f / 2, 1080, 1350};  // drawn across the width in its proportion
        break;
      }
      default: {  // the video
        auto& video = chat.animationPopoverUIComponent;
        Node* clip = overlay.Find("Frame/VideoPicture");
        ASSERT_NE(clip, nullptr);
        ASSERT_TRUE(scene->RunUntil([clip] { return clip->ActiveSelf(); }, 300)) << "the clip did not start";
        scene->Frames(20);
        ASSERT_NE(video.VideoPlayer(), nullptr);
        EXPECT_NE(clip->GetComponent<engine::ui::RawImage>()->Texture(), engine::kNoTexture);
        panel = overlay.Find("Frame")->Transform().WorldRect();
        break;
      }
    }
    const Picture shot = scene->Shot(c.file);
    ASSERT_FALSE(shot.pixels.rgba.empty());
    // The overlay's panel covers the chat: most of a grid of points over it differ from the plain chat.
    int differ = 0;
    int points = 0;
    for (int i = 1; i <= 4; ++i) {
      for (int j = 1; j <= 4; ++j) {
        const Vec2 p{panel.x + panel.width * static_cast<float>(i) / 5, panel.y + panel.height * static_cast<float>(j) / 5};
        ++points;
        if (Difference(shot.At(p), plain.At(p)) > 24) ++differ;
      }
    }
    EXPECT_GE(differ, points * 3 / 4) << differ << " of " << points << " points over " << Describe(panel) << " changed";
    if (bubbleColour) {
      const engine::Color inside = shot.At({bubbleColour->x + 24, bubbleColour->y + 24});
      EXPECT_LT(Difference(inside, scene->Style().otherBubble), 8) << "the bubble is drawn in its colour, undimmed";
    }
    chat.SetPopoverUIComponent(vantor::ui::ePopoverUI::NONE, nullptr, false, false);
    chat.StopChat();
  }
}

}  // namespace
