#pragma once
// The game's chat on an offscreen renderer with the bundled story booted, for the tests that
// draw it and look at the pictures (set VELM_OVERLAY_SHOTS_DIR to a folder to keep them).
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
#include "game/localisation/FontManager.h"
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

namespace chatlook {


using engine::Node;
using engine::Rect;
using engine::Vec2;
using vantor::ui::ChatUIComponent;
using vantor::util::DataManager;
using NodeType = TagManager::Table::Tag::NodeType;

inline constexpr int kWidth = 720;  // two thirds of the reference canvas
inline constexpr int kHeight = 1280;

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

inline int Difference(engine::Color a, engine::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

inline bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack && inner.y + inner.height <= outer.y + outer.height + slack;
}

inline std::string Describe(const Rect& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
  return out.str();
}

// The shown words have a glyph for every character in their own font or a fallback.
inline void ExpectAllGlyphs(const engine::ui::Text& text) {
  const auto missing = engine::text::TextSystem::Instance().MissingGlyphs(text.GetText(), text.Style());
  EXPECT_TRUE(missing.empty()) << missing.size() << " characters without a glyph in \"" << text.GetText() << "\"";
}

inline std::string SpriteNameOf(const engine::ui::Image* image) {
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
    view_->SetFontManager(&fonts_);  // each cell in its language's font and line breaking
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
  // Shows the texts in a language from now on: the strings, and the font and line breaking of
  // everything already built (cells get theirs when they are filled).
  void SetLanguage(vantor::data::Languages language) {
    Manager::StringTable::SetLanguageSource([language] { return language; });
    fonts_.ChangeAllFonts();  // the language's font (the scene's canvas carries no root tags)
    fonts_.ChangeFont(&canvas_.Root());
  }
  Manager::FontManager& Fonts() { return fonts_; }
  ChatUIComponent& Chat() { return chat_; }
  engine::Node& CanvasRoot() { return canvas_.Root(); }
  engine::SpritePtr Sprite(const std::string& name) { return atlases_.GetSprite(name); }
  const vantor::ui::ChatCellStyle& Style() const { return view_->Style(); }
  vantor::ui::ChatView& View() { return *view_; }
  // Takes another look as the game does when a comfort option changes: new templates, then the
  // view reflowed with them.
  void SetLook(const vantor::ui::ChatCellStyle& style) {
    templates_ = vantor::ui::MakeChatCellTemplates(style, device_);
    view_->SetLook(style);
    engine_.RunFrames(2);
  }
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
  Manager::FontManager fonts_;
  vantor::ui::ChatHost game_;
  ChatUIComponent chat_;
  std::unique_ptr<TemplateManager> templates_;
  std::unique_ptr<vantor::ui::ChatView> view_;
  Node* overlays_ = nullptr;
  int loadedChapter_ = 0;
};

// The bundled story's content and a new player, with the shipped fonts.
class BundledChatLook : public bundledstory::BundledStoryFixture {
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

}  // namespace chatlook
