// The chat's comfort looks on the bundled story: the text size reflows the chat at the record the
// player reads, the high-contrast palette keeps every ink at 7:1 or more on its ground, and the
// sound captions come from the language table as system lines. Pictures of the largest text
// and of high contrast in Korean, English and Thai (VELM_OVERLAY_SHOTS_DIR keeps them).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/progress/AccessibilityOptions.h"
#include "game/story/BundledStorySupport.h"
#include "game/story/ChatCellStyle.h"
#include "game/story/ChatLookSupport.h"
#include "game/story/NormalDialogCell.h"
#include "game/story/SelectCell.h"
#include "game/story/SoundCaptions.h"

namespace {

using namespace chatlook;
using Manager::AccessibilityOptions;
using vantor::data::Languages;
using vantor::data::SavedChatData;
using vantor::ui::ChatCellStyle;

class ComfortLook : public BundledChatLook {
 protected:
  std::unique_ptr<Scene> Booted() {
    auto scene = std::make_unique<Scene>();
    if (!scene->HasRenderer()) return nullptr;
    std::ostringstream err;
    if (!scene->Boot(err)) {
      ADD_FAILURE() << err.str();
      return nullptr;
    }
    return scene;
  }
};

ChatCellStyle AtStep(int step, bool contrast = false) {
  return ChatCellStyle{}.Comfort(AccessibilityOptions::TextScaleOfStep(step), contrast);
}

// The index of the last speech bubble of the saved list.
int LastBubble(const std::vector<SavedChatData>& items) {
  for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
    const ::ChatData* r = DataBaseManager::Ins().GetChatData(items[static_cast<size_t>(i)].id);
    if (!items[static_cast<size_t>(i)].isNameCell && r && static_cast<NodeType>(r->type) == NodeType::NormalDialog) return i;
  }
  return -1;
}

TEST(ComfortStyle, TheDefaultIsTodaysLookAndHighContrastReadsAtSevenToOne) {
  EXPECT_TRUE(ChatCellStyle{}.Comfort(1, false) == ChatCellStyle{});
  const ChatCellStyle large = AtStep(3);
  EXPECT_FLOAT_EQ(large.fontSize, 60);
  EXPECT_FLOAT_EQ(large.textScale, 1.5f);
  const ChatCellStyle s = AtStep(1, true);
  // The brightest background picture under the tint, and the darkest pulse of a choice.
  const engine::Color brightestPicture{s.pictureTint.r, s.pictureTint.g, s.pictureTint.b, 255};
  struct Pair {
    const char* what;
    engine::Color ink, ground;
  };
  for (const Pair& p : {Pair{"others' bubble", s.ink, s.otherBubble}, Pair{"own bubble", s.ink, s.ownBubble},
                        Pair{"document", s.ink, s.document}, Pair{"system line", s.nameInk, vantor::ui::Over(s.systemPill, s.background)},
                        Pair{"name on the background", s.nameInk, s.background},
                        Pair{"name on a picture", s.nameInk, brightestPicture}, Pair{"choice", s.nameInk, s.button},
                        Pair{"choice at its pulse", s.nameInk, vantor::ui::SelectCell::PulseHighlight(s.button)},
                        Pair{"cost badge", s.badgeInk, vantor::ui::Over(s.badgeBacking, s.button)}}) {
    EXPECT_GE(vantor::ui::ContrastRatio(p.ink, p.ground), 7.0f) << p.what;
  }
  // The game's own look falls short where the name stands on the blue-grey background.
  EXPECT_LT(vantor::ui::ContrastRatio(ChatCellStyle{}.nameInk, ChatCellStyle{}.background), 4.5f);
}

TEST_F(ComfortLook, ABubbleGrowsWithEachTextStepAndTheDefaultStepIsTodays) {
  auto scene = Booted();
  ASSERT_NE(scene, nullptr);
  scene->SetLanguage(Languages::ENG);
  ASSERT_TRUE(scene->LoadChapter(3));
  scene->FillBefore(30001016, 9);
  auto& items = scene->Chat().SaveChatDataList();
  const int k = LastBubble(items);
  ASSERT_GE(k, 0);
  const float today = items[static_cast<size_t>(k)].height;
  std::vector<float> heights;
  for (int step = 0; step < AccessibilityOptions::TEXT_SIZE_STEPS; ++step) {
    scene->SetLook(AtStep(step));
    heights.push_back(items[static_cast<size_t>(k)].height);
    auto* shown = dynamic_cast<vantor::ui::NormalDialogCell*>(scene->View().List().GetShownCell(k));
    ASSERT_NE(shown, nullptr) << "step " << step;
    EXPECT_FLOAT_EQ(shown->text->Style().fontSize, 40 * AccessibilityOptions::TextScaleOfStep(step)) << "step " << step;
    for (const SavedChatData& item : items) {
      if (item.isNameCell) {
        EXPECT_FLOAT_EQ(item.height, 100) << "a name cell keeps its height";
      }
    }
  }
  EXPECT_FLOAT_EQ(heights[1], today);
  EXPECT_LT(heights[0], heights[1]);
  EXPECT_LT(heights[1], heights[2]);
  EXPECT_LT(heights[2], heights[3]);
}

TEST_F(ComfortLook, AChangeOfTextSizeKeepsTheReaderAtTheSameRecord) {
  auto scene = Booted();
  ASSERT_NE(scene, nullptr);
  scene->SetLanguage(Languages::ENG);
  ASSERT_TRUE(scene->LoadChapter(3));
  scene->FillBefore(30002005, 40);
  ChatUIComponent& chat = scene->Chat();
  engine::ui::ListView& list = scene->View().List();
  const int last = chat.ChatDataLastIndex();
  // At the end of the conversation: still at its end, whatever the size.
  for (int step : {3, 0, 1}) {
    scene->SetLook(AtStep(step));
    EXPECT_FALSE(chat.IsScrolled()) << "step " << step;
    EXPECT_EQ(list.LastVisibleDataIndex(), last) << "step " << step;
  }
  // Scrolled back: the record at the top of the view stays there, as far into it as before.
  const int k = last / 3;
  list.SetScrollPosition(list.CellOffset(k) + 10);
  scene->Frames(2);
  ASSERT_EQ(list.FirstVisibleDataIndex(), k);
  for (int step : {3, 0, 2}) {
    const float into = (list.ScrollPosition() - list.CellOffset(k)) / chat.SaveChatDataList()[static_cast<size_t>(k)].height;
    scene->SetLook(AtStep(step));
    EXPECT_EQ(list.FirstVisibleDataIndex(), k) << "step " << step;
    const float nowInto = (list.ScrollPosition() - list.CellOffset(k)) / chat.SaveChatDataList()[static_cast<size_t>(k)].height;
    EXPECT_NEAR(nowInto, into, 0.01f) << "step " << step;
  }
}

// Runs the record at id as the interpreter does, until its commands ran and the chat moved on.
bool RunRecord(Scene& scene, int id) {
  DataManager::SetId(id);
  scene.Chat().StartProcessChatData(false);
  return scene.RunUntil([id] { return DataManager::Id() != id; }, 1200);
}

int CaptionIndex(const std::vector<SavedChatData>& items, int id) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].isCaption && items[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

TEST_F(ComfortLook, CaptionsComeFromTheTableAndShowAsSystemLinesWhenOn) {
  auto scene = Booted();
  ASSERT_NE(scene, nullptr);
  // From the language table, in the current language; the button click has no caption.
  scene->SetLanguage(Languages::ENG);
  EXPECT_EQ(vantor::ui::SoundCaptions::Of("efm_phone_ring"), "[phone rings]");
  EXPECT_EQ(vantor::ui::SoundCaptions::Of("efm_comm_click"), "");
  EXPECT_EQ(vantor::ui::SoundCaptions::Of(""), "");
  scene->SetLanguage(Languages::KOR);
  EXPECT_EQ(vantor::ui::SoundCaptions::Of("efm_phone_ring"), "[전화벨이 울린다]");
  scene->SetLanguage(Languages::ENG);

  ASSERT_TRUE(scene->LoadChapter(1));
  ChatUIComponent& chat = scene->Chat();
  // The phone rings at a time line (10001018); captions off: no line.
  scene->FillBefore(10001018, 6);
  ASSERT_TRUE(RunRecord(*scene, 10001018));
  EXPECT_EQ(CaptionIndex(chat.SaveChatDataList(), 10001018), -1);
  // On: the line follows the record's own cell and reads the caption.
  chat.SetSoundCaptions(true);
  scene->FillBefore(10001018, 6);
  ASSERT_TRUE(RunRecord(*scene, 10001018));
  const auto& items = chat.SaveChatDataList();
  const int c = CaptionIndex(items, 10001018);
  ASSERT_GT(c, 0);
  EXPECT_EQ(items[static_cast<size_t>(c) - 1].id, 10001018);
  EXPECT_GT(items[static_cast<size_t>(c)].height, 0);
  scene->Frames(3);
  auto* line = dynamic_cast<vantor::ui::NormalDialogCell*>(scene->View().List().GetShownCell(c));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text->GetText(), "[phone rings]");
  // A saved list with a caption reads back with it; one without writes no caption field.
  EXPECT_EQ(SavedChatData::FromRecordList(SavedChatData::ToRecordList(items)), items);
  EXPECT_EQ(SavedChatData::ToRecordList({SavedChatData(10001018, false)}).fields.size(), 3u);
  chat.SetSoundCaptions(false);
}

TEST_F(ComfortLook, PicturesOfTheLargestTextAndOfHighContrastInThreeLanguages) {
  auto scene = Booted();
  ASSERT_NE(scene, nullptr);
  ChatUIComponent& chat = scene->Chat();
  chat.SetSoundCaptions(true);
  struct Case {
    Languages language;
    const char* suffix;
  };
  for (const Case& lc : {Case{Languages::KOR, "kor"}, Case{Languages::ENG, "eng"}, Case{Languages::THA, "tha"}}) {
    SCOPED_TRACE(lc.suffix);
    scene->SetLanguage(lc.language);
    ASSERT_TRUE(scene->LoadChapter(1));
    for (const auto& [style, file] : {std::pair{AtStep(3), "textsize150_"}, std::pair{AtStep(1, true), "contrast_"}}) {
      scene->SetLook(ChatCellStyle{});
      scene->FillBefore(10001018, 8);
      ASSERT_TRUE(RunRecord(*scene, 10001018));
      scene->SetLook(style);
      scene->Frames(3);
      // Every shown text lies inside its bubble, whatever the size.
      for (auto* cell : scene->CanvasRoot().GetComponentsInChildren<vantor::ui::NormalDialogCell>(false)) {
        if (!cell->imageTransform || !cell->GetNode().ActiveInHierarchy()) continue;
        const Rect bubble = cell->imageTransform->Transform().WorldRect();
        const Rect words = cell->text->Transform().WorldRect();
        EXPECT_TRUE(Inside(words, bubble, 1)) << cell->text->GetText() << " " << Describe(words) << " in " << Describe(bubble);
        ExpectAllGlyphs(*cell->text);
      }
      scene->Shot(std::string(file) + lc.suffix + ".png");
    }
  }
  scene->SetLook(ChatCellStyle{});
  chat.SetSoundCaptions(false);
}

}  // namespace
