// Review requests: who is asked when, what each answer leads to, and the feedback mail.
#include <functional>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "game/config/DeploymentSettings.h"
#include "game/plugins/PluginTestSupport.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/progress/OpitonSettingWithPlaying.h"
#include "game/ui/review/RequestReviewManager.h"

namespace reviewtest {
namespace {

using vantor::UIExtension::PopupMessageUtility;
using vantor::util::RequestReviewManager;
using Review = vantor::util::DataManager::GameReview;
using DataManager = vantor::util::DataManager;

// Runs the review request against real popups and a deployment file of its own. A test sets the
// stored review state, calls Leave to move the story on, answers with Press, then checks the new
// state, the addresses opened and how often the story continued.
class ReviewTest : public plugintest::PluginTest {
 public:
  ReviewTest() {
    SetDeployment(R"({"GOOGLEPLAY_URL": "https://store.example.com/velm", "CM_ADRESS": "help@velm.example",
                      "TWITTER": "https://social.example.com/velm"})");
    engine::Node& popUp = canvas.Root().CreateChild("PopUp");
    popUp.Transform().SetStretch();
    popUp.SetTag(PopupMessageUtility::kPopUpRootTag);
    popups = &canvas.Root().CreateChild("PopupService").AddComponent<PopupMessageUtility>();
    DataManager::PlayingOptions().Init();  // the option settings as the boot reads them
  }
  ~ReviewTest() override { CoreSystem::DeploymentSettings::Reload(); }
  void SetDeployment(const std::string& json) {
    std::filesystem::create_directories(content_ / "GameSettingData");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when Reload reads it.
    std::ofstream(content_ / "GameSettingData" / "Deployment.json") << json;
    CoreSystem::DeploymentSettings::Reload();
  }
  // Leaves a chapter: the story goes on into chapter `into`.
  void Leave(int into) {
    continued = 0;
    // The chapter is the part of the chat id above ten million: into 3 gives 30000100, which is
    // chapter 3. The counter is reset first, so it covers this request alone.
    RequestReviewManager::RequestReview(into * 10000000 + 100, [this] { ++continued; });
  }
  // CurrentPopup can be null before the first dialogue, and one that has closed may still be
  // current; both count as not asking.
  bool Asking() const { return popups->CurrentPopup() && popups->CurrentPopup()->IsShowing(); }
  // Needs a dialogue on screen, so call it only where Asking would be true.
  void Press(size_t button) { popups->CurrentPopup()->buttons[button]->OnClick().Invoke(); }
  const std::vector<std::string>& Opened() const { return te.platform->OpenedURLs(); }

  engine::tween::TweenManager tweens{te.engine};
  engine::ui::Canvas canvas{te.engine};
  PopupMessageUtility* popups = nullptr;
  // A count and not a flag, so a story that continues twice fails as clearly as one that never
  // does.
  int continued = 0;
};

TEST_F(ReviewTest, WhoIsAskedWhen) {
  struct Case {
    const char* name;
    Review state;
    int into;  // the chapter the story moves into (the chat id's chapter)
    bool asks;
  };
  // Someone never asked is asked on entering chapter 3, someone who chose later on entering
  // chapter 5, and someone who is done not at all. The other pairs check that neither ask slips
  // into the wrong chapter.
  const Case cases[] = {
      {"chapter 3, never asked", Review::None, 3, true},   {"chapter 4, never asked", Review::None, 4, false},
      {"chapter 5, never asked", Review::None, 5, false},  {"chapter 5 after later", Review::More, 5, true},
      {"chapter 3 after later", Review::More, 3, false},   {"chapter 5, done", Review::Done, 5, false},
      {"chapter 3, done", Review::Done, 3, false},
  };
  for (const Case& c : cases) {
    DataManager::SetGameReviewCheck(c.state);
    Leave(c.into);
    EXPECT_EQ(Asking(), c.asks) << c.name;
    // Without a question the story continues inside the request itself, so the count is already 1;
    // with one it must wait at 0.
    EXPECT_EQ(continued, c.asks ? 0 : 1) << c.name;
    // Closes without pressing a button. The story hangs on the continuation, so this way out must
    // call it too.
    if (c.asks) popups->Close();
    EXPECT_EQ(continued, 1) << c.name << ": the story goes on however the dialogue closes";
  }
}

TEST_F(ReviewTest, AnswersLeadToTheStorePageOrTheMailAndAtMostTwoAsks) {
  struct Case {
    const char* name;
    std::vector<size_t> presses;  // buttons pressed in the dialogues, in order
    Review after;
    std::string opened;  // the start of the address opened, empty for none
  };
  const Case cases[] = {
      {"rate at once", {0}, Review::Done, "https://store.example.com/velm"},
      {"later", {1}, Review::More, ""},
  };
  for (const Case& c : cases) {
    DataManager::SetGameReviewCheck(Review::None);
    // The platform keeps every address opened during the test, so each case compares with the
    // count before it.
    const size_t openedBefore = Opened().size();
    Leave(3);
    for (size_t b : c.presses) Press(b);
    EXPECT_EQ(continued, 1) << c.name;
    EXPECT_EQ(DataManager::GetGameReviewCheck(), c.after) << c.name;
    EXPECT_EQ(Opened().size(), openedBefore + (c.opened.empty() ? 0 : 1)) << c.name;
    if (!c.opened.empty()) {
      EXPECT_EQ(Opened().back(), c.opened) << c.name;
    }
  }
  // The second ask: enjoying it leads to the store page; not, to the feedback mail.
  for (auto [first, second, opened] : {std::tuple{0u, 0u, "https://store.example.com/velm"},
                                       std::tuple{0u, 1u, ""}, std::tuple{1u, 0u, "mailto:help@velm.example?subject="},
                                       std::tuple{1u, 1u, ""}}) {
    // The state More brings the second ask, which has two dialogues. The first press says whether
    // the player enjoys the game, the second whether to go on: 0 then 0 opens the store page, 1
    // then 0 the mail, and a 1 at the end nothing.
    DataManager::SetGameReviewCheck(Review::More);
    const size_t openedBefore = Opened().size();
    Leave(5);
    Press(first);
    // The first answer only leads to the second dialogue, so the story still waits.
    EXPECT_EQ(continued, 0);
    Press(second);
    EXPECT_EQ(continued, 1);
    // All four ways end in Done, also the two that open nothing; that is what limits the asks to
    // two.
    EXPECT_EQ(DataManager::GetGameReviewCheck(), Review::Done) << first << second;
    ASSERT_EQ(Opened().size(), openedBefore + (std::string(opened).empty() ? 0 : 1)) << first << second;
    if (*opened) {
      // Only the start is compared, because the mail address goes on with a subject and a body.
      EXPECT_EQ(Opened().back().rfind(opened, 0), 0u) << Opened().back();
    }
    Leave(5);  // never again
    EXPECT_FALSE(Asking());
  }
}

TEST_F(ReviewTest, TheMailEscapesSubjectAndBodyWithBlanksAsPercentTwenty) {
  // The blank becomes %20, the plus %2B, the line break %0A and the brackets %28 and %29. The
  // accented letter is two bytes in UTF-8, so it gives two escapes, %C3%A9.
  EXPECT_EQ(RequestReviewManager::EscapeURL("a b+c\n(é)"), "a%20b%2Bc%0A%28%C3%A9%29");
  const std::string mail = RequestReviewManager::FeedbackMailAddress();
  EXPECT_EQ(mail.rfind("mailto:help@velm.example?subject=Requirements%20for%20improvement%20%28Velm%29%20&body=Please%20write%20here%20%0A", 0), 0u)
      << mail;
  EXPECT_EQ(mail.find(' '), std::string::npos);
  // Form encoding would write blanks as plus signs, which a mail program shows as they are. A real
  // plus is escaped to %2B, so none may remain.
  EXPECT_EQ(mail.find('+'), std::string::npos);
  EXPECT_NE(mail.find("Device%20Model%20%3A%20"), std::string::npos) << mail;
}

}  // namespace
}  // namespace reviewtest
