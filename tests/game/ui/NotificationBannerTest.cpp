// The notification banner: one queued message at a time, in order, with its slide and stay
// timing on the manual clock, closing early, and the text and picture of each message type.
#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/tables/Table.h"
#include "game/ui/notifications/NotificationBanner.h"
#include "game/ui/notifications/NotificationBannerTemplate.h"
#include "game/ui/notifications/NotificationUtility.h"
#include "support/TestEngine.h"

namespace {

using vantor::util::NotificationBanner;
using Msg = NotificationBanner::MessageInfo;
using MsgType = NotificationBanner::MessageType;

// Steps the banner one frame at a time and checks which text is on show, where the strip stands
// and for how long. BannerScene connects a banner to a message queue, and Push feeds that queue.
// Record notes the text and height after each frame, and Runs folds those notes into spans that
// the timing tests compare with frame counts. The picture and text test calls Show on the banner
// directly, and its fixture fills the shared tables that the messages are looked up in.
constexpr int kFps = 60;
// The cast drops any fraction, one reason why the duration checks allow 3 frames either way.
constexpr int kSlideFrames = static_cast<int>(NotificationBanner::kSlideSeconds * kFps);  // 51

struct BannerScene {
  testing_support::TestEngine te;
  engine::tween::TweenManager tweens{te.engine};
  engine::ui::Canvas canvas{te.engine};
  vantor::util::NotificationUtility notifications;
  NotificationBanner* banner = nullptr;

  BannerScene() {
    vantor::util::NotificationBannerLook look;
    // One second is 60 frames, the kFps term in the expected durations below.
    look.delayToDisappear = 1.0f;
    canvas.Root().AddChild(vantor::util::BuildNotificationBanner(look));
    banner = canvas.Root().GetComponentInChildren<NotificationBanner>();
    // The view is set before Initialize, so the queue has its banner from the start.
    notifications.SetView(banner);
    notifications.Initialize();
  }

  void Push(const std::string& text) { notifications.Append(text); }
  // The position is 0 when the strip is fully in view and Height() when it waits just above the
  // top edge.
  float Y() const { return banner->Transform().AnchoredPosition().y; }
  float Height() const { return banner->Transform().Size().y; }
  std::string Shown() const {
    // An idle banner gives an empty string, which Runs takes as nothing shown. Otherwise the
    // active one of the two text fields is read, since pushed texts go to text2 and the rest to
    // text.
    if (!banner->IsRunning()) return "";
    return banner->text2->GetNode().ActiveSelf() ? banner->text2->GetText() : banner->text->GetText();
  }
};

// One frame of the banner as a test sees it.
struct Sample {
  int frame;
  std::string shown;
  float y;
};

// Each sample is taken after its frame has run, so sample 0 is the state one frame after the call.
// Numbering starts again from 0 on every call.
std::vector<Sample> Record(BannerScene& s, int frames) {
  std::vector<Sample> out;
  for (int i = 0; i < frames; ++i) {
    s.te.engine.RunFrames(1);
    out.push_back({i, s.Shown(), s.Y()});
  }
  return out;
}

// The runs of frames during which each text was shown, in order.
struct ShownRun {
  std::string text;
  int first, last;
};
std::vector<ShownRun> Runs(const std::vector<Sample>& samples) {
  std::vector<ShownRun> runs;
  for (const Sample& s : samples) {
    if (s.shown.empty()) continue;
    // A new span starts at the first text, at a changed text, or after a gap. The same text at
    // frames 0, 1 and 3 gives the spans 0 to 1 and 3 to 3.
    if (runs.empty() || runs.back().text != s.shown || runs.back().last != s.frame - 1) {
      runs.push_back({s.shown, s.frame, s.frame});
    } else {
      runs.back().last = s.frame;
    }
  }
  return runs;
}

TEST(NotificationBanner, StartsIdleAboveTheTopEdge) {
  BannerScene s;
  s.te.engine.RunFrames(3);
  EXPECT_FALSE(s.banner->IsRunning());
  EXPECT_FLOAT_EQ(s.Y(), s.Height());
  EXPECT_FLOAT_EQ(s.banner->m_BackGround->Alpha(), 0.0f);
  EXPECT_FALSE(s.banner->thumbnail->GetNode().ActiveSelf());
  EXPECT_FALSE(s.banner->close_img->GetNode().ActiveSelf());
  EXPECT_TRUE(s.banner->text->GetNode().ActiveSelf());
  EXPECT_FALSE(s.banner->text2->GetNode().ActiveSelf());
  EXPECT_FALSE(s.notifications.IsRunning());
  EXPECT_FALSE(s.notifications.ShowNotification()) << "nothing queued";
}

TEST(NotificationBanner, SlidesInStaysAndSlidesOutOnTime) {
  BannerScene s;
  s.Push("Hello");
  // 2 * 51 + 60 + 20 = 182 frames: 162 for the message and 20 more to see the banner idle again.
  const std::vector<Sample> samples = Record(s, 2 * kSlideFrames + kFps + 20);
  const std::vector<ShownRun> runs = Runs(samples);
  ASSERT_EQ(runs.size(), 1u);
  // Shown from the first frame: slide in, one second at the top, slide out.
  EXPECT_EQ(runs[0].first, 0);
  // Both end frames count, hence the + 1.
  EXPECT_NEAR(runs[0].last - runs[0].first + 1, 2 * kSlideFrames + kFps, 3);
  int atTop = 0;
  // Only samples at exactly 0 count, which leaves out the frames of both slides.
  for (const Sample& sample : samples) atTop += sample.y == 0.0f ? 1 : 0;
  EXPECT_NEAR(atTop, kFps, 3) << "stays for delayToDisappear at the top";
  // Sample 25 falls in the middle of the slide in, and sample 81, read below, in the middle of the
  // stay.
  EXPECT_GT(samples[kSlideFrames / 2].y, 0.0f);
  EXPECT_LT(samples[kSlideFrames / 2].y, s.Height());
  EXPECT_FLOAT_EQ(samples[kSlideFrames + kFps / 2].y, 0.0f);
  // Idle again: off screen, clear, pictures hidden.
  EXPECT_FALSE(s.banner->IsRunning());
  EXPECT_FLOAT_EQ(s.Y(), s.Height());
  EXPECT_FLOAT_EQ(s.banner->m_BackGround->Alpha(), 0.0f);
  EXPECT_EQ(s.banner->text2->GetText(), "");
  EXPECT_FALSE(s.banner->close_img->GetNode().ActiveSelf());
}

TEST(NotificationBanner, ThreeMessagesOfOneFrameShowOneAfterAnotherInOrder) {
  BannerScene s;
  s.Push("first");
  s.Push("second");
  s.Push("third");
  const int each = 2 * kSlideFrames + kFps;
  const std::vector<ShownRun> runs = Runs(Record(s, 3 * (each + 5) + 10));
  ASSERT_EQ(runs.size(), 3u);
  const char* expected[] = {"first", "second", "third"};
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(expected[i]);
    EXPECT_EQ(runs[i].text, expected[i]);
    EXPECT_NEAR(runs[i].last - runs[i].first + 1, each, 3);
    if (i > 0) {
      // Spans on neighbouring frames would give a gap of 1, so a gap of 2 means one frame with
      // nothing shown.
      const int gap = runs[i].first - runs[i - 1].last;
      EXPECT_GE(gap, 2) << "one idle frame: the next message waits for the frame after the slide-out";
      EXPECT_LE(gap, 3);
    }
  }
  EXPECT_TRUE(s.notifications.MessageQueue().empty());
}

// Between two messages nothing else may be running (a paused chat): the loop must still run
// the frame that shows the next one instead of sleeping until an input.
TEST(NotificationBanner, TheLoopStaysAwakeBetweenQueuedMessages) {
  BannerScene s;
  s.Push("first");
  s.Push("second");
  ASSERT_TRUE(s.te.engine.RunUntil([&s] { return s.Shown() == "first"; }, 10));
  // The limit is 324 frames, twice the 162 that one message needs. The wait ends on the first idle
  // frame, while "second" is still queued, and that is the moment the budget has to be read.
  ASSERT_TRUE(s.te.engine.RunUntil([&s] { return !s.banner->IsRunning(); }, 4 * kSlideFrames + 2 * kFps));
  const std::optional<int64_t> budget = s.te.engine.IdleBudget();
  ASSERT_TRUE(budget.has_value()) << "the loop would sleep with a message waiting";
  // A budget of 0 asks for the next frame at once, and no value would mean waiting for input.
  EXPECT_EQ(*budget, 0);
  ASSERT_TRUE(s.te.engine.RunUntil([&s] { return s.Shown() == "second"; }, 3));
}

TEST(NotificationBanner, CloseWhileSlidingInEndsItAndTheNextFollows) {
  BannerScene s;
  s.Push("first");
  s.Push("second");
  // 20 of the 51 slide frames have run, so the strip is still on its way in.
  s.te.engine.RunFrames(20);
  ASSERT_TRUE(s.notifications.IsRunning());
  ASSERT_GT(s.Y(), 0.0f);
  s.notifications.Close();  // the back key
  EXPECT_TRUE(s.notifications.IsRunning()) << "running until it has slid out";
  const std::vector<ShownRun> runs = Runs(Record(s, 2 * kSlideFrames + kFps + 80));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "first");
  // This recording began at the close, so last + 1 is the number of frames the text stayed up
  // afterwards. It comes to about 51: the slide out takes its full time even from part of the way
  // in.
  EXPECT_NEAR(runs[0].last + 1, kSlideFrames, 3) << "only the slide out remained; it never stayed";
  EXPECT_EQ(runs[1].text, "second");
  EXPECT_NEAR(runs[1].last - runs[1].first + 1, 2 * kSlideFrames + kFps, 3);
}

TEST(NotificationBanner, CloseWhileStayingSlidesOutAtOnce) {
  BannerScene s;
  s.Push("only");
  // 61 frames end the slide in and use about 10 of the 60 frames of the stay.
  s.te.engine.RunFrames(kSlideFrames + 10);
  ASSERT_TRUE(s.banner->IsStaying());
  s.banner->Close();
  // The stay ends within the call itself, before another frame runs.
  EXPECT_FALSE(s.banner->IsStaying());
  // 53 frames are enough for the slide out alone. Had the rest of the stay, about 50 frames, been
  // waited out first, the banner would still be running.
  s.te.engine.RunFrames(kSlideFrames + 2);
  EXPECT_FALSE(s.banner->IsRunning());
  EXPECT_FLOAT_EQ(s.Y(), s.Height());
}

// The tables and the language source are shared by the whole process, so they are filled before
// each test and emptied after it.
class BannerTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    Table::ClearAll();
    Manager::StringTable::SetLanguageSource([] { return vantor::data::Languages::ENG; });
    AddText(900, "Rin");
    AddText(vantor::global::Define::ACHIEVEMENT_UNLOCK_TXT, "Achievement unlocked");
    AddText(vantor::global::Define::ALBUM_UNLOCK_TXT, "New archive entry");
    ::Character rin;
    // A stat message names character 3. Its notiTextID 900 leads to the text "Rin", and its
    // profileImageCode 77 leads to the picture row with the path "Profile/rin".
    rin.num = 3;
    rin.notiTextID = 900;
    rin.profileImageCode = 77;
    Table::Character.Add(rin);
    ::SourceList picture;
    picture.Num = 77;
    picture.Image = "Profile/rin";
    Table::SourceList.Add(picture);
  }
  void TearDown() override {
    Table::ClearAll();
    Manager::StringTable::SetLanguageSource({});
  }
  static void AddText(int num, const std::string& eng) {
    ::Language text;
    text.num = num;
    text.eng = eng;
    Table::Language.Add(text);
  }
};

TEST_F(BannerTexts, EachMessageTypeHasItsTextAndPicture) {
  BannerScene s;
  std::vector<std::string> looked;
  auto profile = std::make_shared<engine::Sprite>();
  // Every path asked for is noted, so the end of the test can tell which messages looked a picture
  // up.
  s.banner->SetSpriteLookup([&looked, profile](const std::string& path) -> engine::SpritePtr {
    looked.push_back(path);
    return profile;
  });
  auto achievement = std::make_shared<engine::Sprite>();
  auto history = std::make_shared<engine::Sprite>();
  s.banner->achievementUnlockNotificationThumbnail = achievement;
  s.banner->historyUnlockNotificationThumbnail = history;

  // Each message holds type, character number, amount and text. A negative amount is red and a
  // positive one green without a plus sign. Character 42 has no row, so its name is empty and the
  // text begins with the two spaces.
  const struct {
    const char* name;
    Msg message;
    std::string text;
    engine::SpritePtr picture;  // null: the thumbnail is hidden
    bool pushed;                // shown in text2
  } cases[] = {
      {"stat down", {MsgType::StatChanged, 3, -5, "null"}, "Rin  <color=red>-5</color>", profile, false},
      {"stat up", {MsgType::StatChanged, 3, 5, "null"}, "Rin  <color=green>5</color>", profile, false},
      {"stat of nobody", {MsgType::StatChanged, 42, 2, "null"}, "  <color=green>2</color>", nullptr, false},
      {"achievement", {MsgType::AchievementUnlocked, 0, 0, ""}, "Achievement unlocked", achievement, false},
      {"archive", {MsgType::HistoryUnlocked, 0, 0, ""}, "New archive entry", history, false},
      {"pushed text", {MsgType::AlramMsg, 0, 0, "A letter arrived"}, "A letter arrived", nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Show is called on the banner itself, so no queue decides when a message appears.
    ASSERT_TRUE(s.banner->Show(c.message));
    EXPECT_FALSE(s.banner->Show(c.message)) << "one message at a time";
    EXPECT_EQ(s.banner->IsRunning(), true);
    EXPECT_FLOAT_EQ(s.banner->m_BackGround->Alpha(), NotificationBanner::kBackgroundAlpha);
    EXPECT_TRUE(s.banner->close_img->GetNode().ActiveSelf());
    EXPECT_EQ(s.banner->text2->GetNode().ActiveSelf(), c.pushed);
    EXPECT_EQ(s.banner->text->GetNode().ActiveSelf(), !c.pushed);
    EXPECT_EQ((c.pushed ? s.banner->text2 : s.banner->text)->GetText(), c.text);
    // The thumbnail node is on for all but the pushed text. That includes the stat of nobody,
    // where the node is active with a null sprite.
    EXPECT_EQ(s.banner->thumbnail->GetNode().ActiveSelf(), !c.pushed);
    if (!c.pushed) {
      EXPECT_EQ(s.banner->thumbnail->GetSprite(), c.picture);
    }
    s.banner->Close();
    // The slide out has to finish before the next row, because Show refuses a message while one is
    // running.
    s.te.engine.RunFrames(kSlideFrames + 2);
    ASSERT_FALSE(s.banner->IsRunning());
  }
  // Only the two rows for character 3 go through the lookup. The achievement and archive pictures
  // come from the banner's own fields.
  EXPECT_EQ(looked, (std::vector<std::string>{"Profile/rin", "Profile/rin"}));
}

}  // namespace
