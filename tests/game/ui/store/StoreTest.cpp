// The store: its states and their outcomes end to end over the stand-in ad network and
// offerwall, the agreement, the video button's countdown, the back key, and the store button.
#include <memory>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "game/localisation/StringTable.h"
#include "game/story/ChatUIComponent.h"
#include "game/story/ChatView.h"
#include "game/plugins/PluginManager.h"
#include "game/plugins/PluginTestSupport.h"
#include "game/ui/shell/GameUIComponent.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/ui/store/RewardedPayout.h"
#include "game/ui/store/StoreButton.h"
#include "game/ui/store/StoreUIComponent.h"

namespace storetest {
namespace {

using vantor::plugin::HeadlessPolicy;
using vantor::plugin::LocalAdSettings;
using vantor::plugin::ParseFillOutcome;
using vantor::plugin::PluginManager;
using vantor::ui::StoreButton;
using vantor::ui::StoreUIComponent;
using vantor::UIExtension::PopupMessageUtility;
using State = StoreUIComponent::UIState;
using DataManager = vantor::util::DataManager;

// Puts a store, its button and the popups on one canvas, with a cool time of its own. Tests that
// need advertisements call Ads first and then Open; after that they tap, let time pass with Run,
// and read the outcome from uiState, PopupText and the ticket balance.
class StoreTest : public plugintest::PluginTest {
 public:
  StoreTest() {
    // The tests compare whole sentences, so these texts are part of what they expect. The {0} is
    // filled with the ticket amount: 60 turns row 57 into "You received 60 tickets!".
    for (auto [num, text] : {std::pair{46, "Watch a video for {0} tickets"}, std::pair{49, "Please wait..."},
                             std::pair{56, "The request could not be completed."}, std::pair{57, "You received {0} tickets!"},
                             std::pair{59, "Do you agree?"}, std::pair{22, "OK"}, std::pair{23, "Cancel"}}) {
      ::Language row;
      row.num = num;
      row.eng = text;
      Table::Language.Add(row);
    }
    // Fixes the language to English for this test. The source is static, so the destructor clears
    // it again.
    Manager::StringTable::SetLanguageSource([] { return vantor::data::Languages::ENG; });
    engine::Node& popUp = canvas.Root().CreateChild("PopUp");
    popUp.Transform().SetStretch();
    popUp.SetTag(PopupMessageUtility::kPopUpRootTag);
    popups = &canvas.Root().CreateChild("PopupService").AddComponent<PopupMessageUtility>();
    const vantor::ui::ScreenContext context{te.engine, {}};
    store = &StoreUIComponent::Build(canvas.Root(), context);
    button = &StoreButton::Build(canvas.Root(), context);
    game.m_storeButton = button;
    vantor::ui::UseRewardCoolTime(&coolTime);
    coolTime.DoInit();
    // Comes last, when the game screen already has its store button and the cool time is in place
    // and initialised.
    store->Initialize(game);
  }
  ~StoreTest() override {
    // The plugins, the cool time and the language source are shared by the whole process. They are
    // released here, before the members they may refer to are destroyed.
    PluginManager::Get().Shutdown();
    vantor::ui::UseRewardCoolTime(nullptr);
    Manager::StringTable::SetLanguageSource({});
  }

  void Ads(LocalAdSettings s) {
    PluginManager::Get().Init(std::move(s));
    // Half a second for the network to start and the advertisement to load, so that a tap right
    // afterwards finds one.
    Run(0.5);
  }
  void Open() {
    DataManager::SetTicketManagingAgreementState(true);
    store->Show();
    Run(0.4);
    // The wait covers the move in. A failed ASSERT ends only this helper, not the test that called
    // it.
    ASSERT_EQ(store->uiState, State::Enabled);
  }
  std::string PopupText() const {
    auto* p = popups->CurrentPopup();
    // Gives an empty text both when there was never a popup and when the last one has closed, so
    // comparing with "" means that nothing is showing.
    return p && p->IsShowing() ? p->mainText->GetText() : std::string();
  }
  // Presses the first button; a popup must be current, or this reads through a null pointer.
  void Confirm() { popups->CurrentPopup()->buttons[0]->OnClick().Invoke(); }

  engine::tween::TweenManager tweens{te.engine};
  engine::ui::Canvas canvas{te.engine};
  PopupMessageUtility* popups = nullptr;
  // A bare game screen: the store needs its focus, its interactable flag and its store button.
  vantor::ui::GameUIComponent& game = canvas.Root().CreateChild("Game").AddComponent<vantor::ui::GameUIComponent>();
  RewardADCoolTime coolTime;
  StoreUIComponent* store = nullptr;
  StoreButton* button = nullptr;
};

TEST_F(StoreTest, TheAgreementComesFirstDeclinedItAsksAgainAcceptedTheStoreOpens) {
  store->Show();
  EXPECT_EQ(PopupText(), "Do you agree?");
  popups->CurrentPopup()->buttons[1]->OnClick().Invoke();  // decline
  EXPECT_FALSE(store->IsOpen());
  // Declining stores no agreement, which is why the next Show has to ask again.
  EXPECT_FALSE(DataManager::TicketManagingAgreementState());
  store->Show();
  EXPECT_EQ(PopupText(), "Do you agree?");
  popups->CurrentPopup()->buttons[0]->OnClick().Invoke();  // accept
  EXPECT_TRUE(DataManager::TicketManagingAgreementState());
  // Accepting goes straight on to opening: there is no further Show call in between.
  EXPECT_TRUE(store->IsOpen());
  EXPECT_FALSE(game.m_focused);
  Run(0.4);
  EXPECT_EQ(store->uiState, State::Enabled);
}

TEST_F(StoreTest, ADoubleTapOpensOnceAndTheStoreClosesBackToDisabled) {
  DataManager::SetTicketManagingAgreementState(true);
  store->Show();
  // Comes while the first move is still running. The checks below want one ordinary opening that
  // ends at rest, with y at 0.
  store->Show();
  EXPECT_EQ(store->uiState, State::Disabled);  // moving in
  Run(0.4);
  EXPECT_EQ(store->uiState, State::Enabled);
  EXPECT_FLOAT_EQ(store->GetNode().Transform().AnchoredPosition().y, 0);
  store->Close();
  store->Close();
  // The game screen has its focus back as soon as Close is called, before the move out has ended.
  EXPECT_TRUE(game.m_focused);
  Run(0.4);
  EXPECT_EQ(store->uiState, State::Disabled);
  EXPECT_FALSE(store->IsOpen());
  // Not interactable (a fade runs): the store does not open.
  game.interactable = false;
  store->Show();
  EXPECT_FALSE(store->IsOpen());
}

TEST_F(StoreTest, AWatchedVideoPaysSixtyShowsItAndCountsDownTheCoolTime) {
  Ads(plugintest::QuickAds());
  Open();
  const int before = DataManager::GetTicketAmount();
  store->WatchRewardedVideo();
  EXPECT_EQ(store->uiState, State::OnProcessing);
  EXPECT_EQ(PopupText(), "Please wait...");
  store->WatchRewardedVideo();  // a second tap while processing does nothing
  // Long enough for the quick advertisement to play and pay out, yet the countdown below has only
  // just begun.
  Run(3.5);
  EXPECT_EQ(DataManager::GetTicketAmount(), before + 60);
  // The button shows the new balance without a call from the test, so the payout itself must
  // update it.
  EXPECT_EQ(button->Caption(), std::to_string(before + 60));
  EXPECT_EQ(PopupText(), "You received 60 tickets!");
  EXPECT_EQ(store->VideoButtonCaption(), "00:29");
  EXPECT_FALSE(store->VideoButtonReady());
  Confirm();
  EXPECT_EQ(store->uiState, State::Enabled);
  Run(10);
  EXPECT_EQ(store->VideoButtonCaption(), "00:19");
  // The countdown stood at 19 seconds, so 20 more take it past zero, and the caption returns to
  // the offer.
  Run(20);
  EXPECT_EQ(store->VideoButtonCaption(), "Watch a video for 60 tickets");
  EXPECT_TRUE(store->VideoButtonReady());
}

TEST_F(StoreTest, FailuresAndAnEarlyCloseEndIdleWithoutTickets) {
  struct Case {
    const char* name;
    const char* fill;  // nullptr: fills
    HeadlessPolicy policy;
    std::string message;  // the outcome message; empty: none
  };
  // Both no-fill codes give the same fixed text, while the other failures use row 56 with the code
  // in brackets: "error:-2" ends in [-2]. Closing early is the player's own choice and shows no
  // message.
  const Case cases[] = {
      {"closed early", nullptr, HeadlessPolicy::Close, ""},
      {"no fill", "nofill:3", HeadlessPolicy::Watch, StoreUIComponent::kNoFillText},
      {"no fill 9", "nofill:9", HeadlessPolicy::Watch, StoreUIComponent::kNoFillText},
      {"a load error", "error:-2", HeadlessPolicy::Watch, "The request could not be completed. [-2]"},
      {"a show failure", "showfail:-5", HeadlessPolicy::Watch, "The request could not be completed. [-5]"},
  };
  for (const Case& c : cases) {
    // The plugin manager keeps its settings between cases, so each one shuts it down and starts it
    // with its own; the store is then initialised again for the new network.
    PluginManager::Get().Shutdown();
    LocalAdSettings s = plugintest::QuickAds();
    s.headlessRewarded = c.policy;
    // A case without a fill text keeps what QuickAds sets up, an advertisement that loads.
    if (c.fill) s.rewarded.fill = {ParseFillOutcome(c.fill).Value()};
    Ads(s);
    store->Initialize(game);
    Open();
    const int before = DataManager::GetTicketAmount();
    store->WatchRewardedVideo();
    Run(3.5);
    EXPECT_EQ(DataManager::GetTicketAmount(), before) << c.name;
    EXPECT_EQ(PopupText(), c.message) << c.name;
    if (!c.message.empty()) {
      EXPECT_EQ(store->uiState, State::OnProcessing) << c.name << ": until the player confirms";
      Confirm();
    }
    // Every case must end here, or one failed video would leave the store unable to take another
    // tap.
    EXPECT_EQ(store->uiState, State::Enabled) << c.name;
  }
}

TEST_F(StoreTest, TheBackKeyClosesThePopupFirstThenTheStore) {
  LocalAdSettings s = plugintest::QuickAds();
  s.rewarded.fill = {ParseFillOutcome("nofill:3").Value()};
  Ads(s);
  Open();
  store->WatchRewardedVideo();
  Run(0.2);
  // The rest depends on this message: without it the first key press would close the store itself.
  ASSERT_FALSE(PopupText().empty());
  EXPECT_TRUE(store->OnEscClick());
  EXPECT_TRUE(store->IsOpen());
  EXPECT_EQ(PopupText(), "");
  // Closing the message with the back key counts as confirming it, so the store is idle again and
  // not stuck in processing.
  EXPECT_EQ(store->uiState, State::Enabled);
  EXPECT_TRUE(store->OnEscClick());
  Run(0.4);
  EXPECT_FALSE(store->IsOpen());
  // A closed store must leave the key to others, or it would swallow a press meant for another
  // screen.
  EXPECT_FALSE(store->OnEscClick());
}

TEST_F(StoreTest, ClosingTheOfferwallWaitCancelsItAndALaterReportIsIgnored) {
  LocalAdSettings s = plugintest::QuickAds();
  s.offerwall.sdkKey = "key";
  // The two delays add up to 0.6 seconds, so the failure is still to come when the player closes
  // the wait, and well past after the one-second run.
  s.offerwall.connectDelay = 0.1;
  s.offerwall.requestDelay = 0.5;
  s.offerwall.content = {"error:late"};
  Ads(s);
  Open();
  store->OpenOfferwall();
  EXPECT_EQ(store->uiState, State::OnProcessing);
  EXPECT_EQ(PopupText(), "Please wait...");
  popups->Close();  // the player closes the waiting message
  // Closing the wait cancels at once, with no time passing, so the player can tap again straight
  // away.
  EXPECT_EQ(store->uiState, State::Enabled);
  Run(1);
  EXPECT_EQ(PopupText(), "");
  EXPECT_EQ(store->uiState, State::Enabled);
  // Without cancelling: the failure is reported.
  store->OpenOfferwall();
  // The same request left alone does report its failure, which shows that the silence above came
  // from the cancelling and not from a failure that never arrived.
  Run(1);
  EXPECT_EQ(PopupText(), "The request could not be completed.");
}

TEST_F(StoreTest, TheStoreButtonPulsesRedBelowForty) {
  for (auto [balance, alarming] : {std::pair{39, true}, std::pair{40, false}, std::pair{0, true}, std::pair{300, false}}) {
    // AdjustTicketAmount takes a difference, so the target less the present balance is added:
    // going from 39 to 40 adds 1, from 40 to 0 takes away 40. The pair 39 and 40 pins the limit,
    // as 40 itself does not alarm.
    DataManager::AdjustTicketAmount(balance - DataManager::GetTicketAmount());
    button->UpdateUI(false);
    EXPECT_EQ(button->Caption(), std::to_string(balance));
    EXPECT_EQ(button->Alarming(), alarming) << balance;
  }
  // The last balance was 300, after one that alarmed, so the pulse must have stopped and given the
  // text its normal colour back.
  EXPECT_EQ(button->button->text->GetColor(), StoreButton::kNormalColor);
  // Spending bounces the button; the caption shows the new balance halfway.
  DataManager::AdjustTicketAmount(-10);
  button->UpdateUI(true);
  // With the bounce on, the old number stays until the middle of the movement: 300 now, 290 after
  // 0.15 seconds.
  EXPECT_EQ(button->Caption(), "300");
  Run(0.15);
  EXPECT_EQ(button->Caption(), "290");
  Run(0.5);
  // The bounce must end at exactly full size, or repeated spending would slowly change the size of
  // the button.
  EXPECT_FLOAT_EQ(button->GetNode().Transform().LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace storetest
