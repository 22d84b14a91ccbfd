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
#include "game/story/ChatLookSupport.h"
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

using namespace chatlook;
using engine::Node;
using engine::Rect;
using engine::Vec2;
using vantor::ui::ChatUIComponent;
using vantor::util::DataManager;
using NodeType = TagManager::Table::Tag::NodeType;

class OverlayLook : public BundledChatLook {};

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
