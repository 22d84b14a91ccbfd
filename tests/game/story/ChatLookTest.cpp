// The chat of the bundled story drawn as a player sees it, in English, Korean, Thai and Russian:
// a stretch of conversation, a document, each kind of choice, the overlays and an unlock banner. Checked where
// it is cheap: choices stand in one column of equal width with their badges clear of the labels
// (in the longest languages), the banner is opaque and names what was unlocked. Set
// VELM_OVERLAY_SHOTS_DIR to a folder to keep the pictures. Skipped when the build has no story.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/story/BundledStorySupport.h"
#include "game/story/ChatLookSupport.h"
#include "game/story/SelectCell.h"
#include "game/story/SelectCellCost.h"
#include "game/tables/Achievement.h"
#include "game/ui/notifications/NotificationBanner.h"
#include "game/ui/notifications/NotificationBannerTemplate.h"
#include "game/ui/notifications/NotificationUtility.h"

namespace {

using namespace chatlook;
using vantor::data::Languages;

class ChatLook : public BundledChatLook {};

struct LanguageCase {
  Languages language;
  const char* suffix;
};
const LanguageCase kPictureLanguages[] = {
    {Languages::ENG, "eng"}, {Languages::KOR, "kor"}, {Languages::THA, "tha"}, {Languages::RUS, "rus"}};

// The choices of the bundled story: two-way (with a -5 badge), three-way and four-way.
struct ChoiceCase {
  int id;
  const char* file;
  size_t buttons;
};
const ChoiceCase kChoices[] = {{10000113, "choice2", 2}, {10001029, "choice3", 3}, {30001007, "choice4", 4}};

// The shown choice cell of the chat (the last cell), or null.
vantor::ui::SelectCell* ShownChoice(Node& root) {
  vantor::ui::SelectCell* found = nullptr;
  for (vantor::ui::SelectCell* cell : root.GetComponentsInChildren<vantor::ui::SelectCell>(false))
    if (cell->GetNode().ActiveInHierarchy()) found = cell;
  return found;
}

// Shows the choice record at id after the conversation before it and runs until it stands.
vantor::ui::SelectCell* OpenChoice(Scene& scene, int id) {
  if (!scene.LoadChapter(id / 10000000)) return nullptr;
  scene.FillBefore(id, 6);
  DataManager::SetId(id);
  scene.Chat().StartProcessChatData(false);
  vantor::ui::SelectCell* cell = nullptr;
  auto shown = [&scene, &cell] { return (cell = ShownChoice(scene.CanvasRoot())) != nullptr; };
  if (!scene.RunUntil(shown, 900)) return nullptr;
  scene.Frames(3);
  return ShownChoice(scene.CanvasRoot());
}

// One column of equal buttons inside the canvas, each label clear of its badge.
void ExpectEvenColumn(const vantor::ui::SelectCell& cell, size_t buttons, const std::string& where) {
  std::vector<Rect> rects;
  for (const auto& b : cell.buttons) {
    if (!b.button || !b.button->GetNode().ActiveSelf()) continue;
    const Rect button = b.button->Transform().WorldRect();
    rects.push_back(button);
    EXPECT_TRUE(Inside(button, {0, 0, 1080, 1920})) << where << " button " << Describe(button);
    const Rect label = b.label->Transform().WorldRect();
    EXPECT_TRUE(Inside(label, button)) << where << " label " << Describe(label) << " in " << Describe(button);
    engine::Node& badge = b.cost->GetNode();
    if (badge.ActiveSelf()) {
      const Rect tag = badge.Transform().WorldRect();
      EXPECT_TRUE(Inside(tag, button)) << where << " badge " << Describe(tag);
      EXPECT_GE(tag.x - (label.x + label.width), 16.0f) << where << ": the badge crowds the label";
    }
  }
  ASSERT_EQ(rects.size(), buttons) << where;
  for (const Rect& r : rects) {
    EXPECT_FLOAT_EQ(r.width, rects[0].width) << where << ": the buttons differ in width";
    EXPECT_FLOAT_EQ(r.x, rects[0].x) << where << ": the buttons are not in one column";
  }
}

TEST_F(ChatLook, ChoicesStandInOneEvenColumnInTheLongestLanguages) {
  auto scene = std::make_unique<Scene>();
  ASSERT_TRUE(scene->HasRenderer()) << "no offscreen renderer";
  std::ostringstream err;
  ASSERT_TRUE(scene->Boot(err)) << err.str();
  // Indonesian has the longest choices of the story, Russian the longest words, Thai no spaces.
  for (Languages language : {Languages::IDN, Languages::RUS, Languages::THA}) {
    scene->SetLanguage(language);
    for (const ChoiceCase& c : kChoices) {
      const std::string where = std::string(c.file) + " in language " + std::to_string(static_cast<int>(language));
      vantor::ui::SelectCell* cell = OpenChoice(*scene, c.id);
      ASSERT_NE(cell, nullptr) << where;
      ExpectEvenColumn(*cell, c.buttons, where);
      scene->Chat().StopChat();
    }
  }
}

TEST_F(ChatLook, PicturesOfTheChatInFourLanguages) {
  auto scene = std::make_unique<Scene>();
  ASSERT_TRUE(scene->HasRenderer()) << "no offscreen renderer";
  std::ostringstream err;
  ASSERT_TRUE(scene->Boot(err)) << err.str();
  ChatUIComponent& chat = scene->Chat();
  // The unlock banner over the chat, as the game screen shows it.
  vantor::util::NotificationUtility notifications;
  scene->CanvasRoot().AddChild(vantor::util::BuildNotificationBanner());
  auto* banner = scene->CanvasRoot().GetComponentInChildren<vantor::util::NotificationBanner>();
  ASSERT_NE(banner, nullptr);
  notifications.SetView(banner);
  notifications.Initialize();
  for (const LanguageCase& lc : kPictureLanguages) {
    SCOPED_TRACE(lc.suffix);
    scene->SetLanguage(lc.language);
    const std::string suffix = std::string("_") + lc.suffix + ".png";
    // A stretch of conversation: speakers in groups, the player, a time line.
    ASSERT_TRUE(scene->LoadChapter(3));
    scene->FillBefore(30001016, 9);
    scene->Shot("chat" + suffix);
    // A document read out in the chat (centred records): a paper card, not a third speaker.
    ASSERT_TRUE(scene->LoadChapter(1));
    scene->FillBefore(10002011, 7);
    scene->Shot("document" + suffix);
    for (const ChoiceCase& c : kChoices) {
      ASSERT_NE(OpenChoice(*scene, c.id), nullptr) << c.file;
      scene->Shot(c.file + suffix);
      chat.StopChat();
    }
    // The overlays at real records.
    struct OverlayCase {
      int id;
      const char* overlay;
      const char* file;
    };
    for (const OverlayCase& o : {OverlayCase{30002005, "Focused", "focused"}, OverlayCase{10002021, "Monolog", "monolog"}}) {
      ASSERT_TRUE(scene->LoadChapter(o.id / 10000000));
      scene->FillBefore(o.id, 8);
      ASSERT_TRUE(scene->Open(o.id, o.overlay)) << o.file;
      scene->Frames(40);
      scene->Shot(o.file + suffix);
      chat.SetPopoverUIComponent(vantor::ui::ePopoverUI::NONE, nullptr, false, false);
      chat.StopChat();
    }
    // An achievement's banner: opaque, and it names the achievement.
    ASSERT_TRUE(scene->LoadChapter(1));
    scene->FillBefore(10001029, 8);
    const ::Achievement* achievement = DataBaseManager::Ins().GetAchievement(10001);
    ASSERT_NE(achievement, nullptr);
    notifications.Append(vantor::util::NotificationUtility::MessageType::AchievementUnlocked, 10001);
    ASSERT_TRUE(scene->RunUntil([banner] { return banner->IsStaying(); }, 600));
    const std::string title = Manager::StringTable().Lang(achievement->informationCode).content;
    EXPECT_NE(banner->text->GetText().find(title), std::string::npos) << banner->text->GetText();
    EXPECT_EQ(banner->m_BackGround->GetColor().a, 255) << "the banner is opaque";
    ExpectAllGlyphs(*banner->text);
    scene->Shot("banner" + suffix);
    banner->Close();
    scene->Frames(120);
  }
}

}  // namespace
