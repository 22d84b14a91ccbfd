// A pressed choice end to end: the shortage message and the store, the free first chapter, and a
// paid choice that goes on when the interstitial closes.
#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "game/plugins/PluginManager.h"
#include "game/story/ChoiceCost.h"
#include "game/story/StoryTestSupport.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/ui/store/StoreUIComponent.h"

namespace storytest {
namespace {

using vantor::UIExtension::PopupMessageUtility;
using vantor::ui::StoreUIComponent;
using vantor::ui::ChoiceCost;

class ChoiceFlowTest : public StoryTest {
 protected:
  ChoiceFlowTest() {
    engine::Node& root = canvas_.Root().CreateChild("PopUp");
    root.Transform().SetStretch();
    root.SetTag(PopupMessageUtility::kPopUpRootTag);
    popups_ = &canvas_.Root().CreateChild("PopupService").AddComponent<PopupMessageUtility>();
    store_ = &StoreUIComponent::Build(canvas_.Root(), vantor::ui::ScreenContext{engine_, {}});
    DataManager::SetTicketManagingAgreementState(true);
  }
  ~ChoiceFlowTest() override { vantor::plugin::PluginManager::Get().Shutdown(); }

  // Presses button selectIndex of record r, recording pressability and continuations.
  void Press(const ::ChatData& r, int selectIndex) {
    ChoiceCost::PressHooks hooks;
    hooks.setPressable = [this](bool on) { pressable_.push_back(on); };
    hooks.continueToNextId = [this](int index) { continued_.push_back(index); };
    ChoiceCost::OnClick(r, selectIndex, std::move(hooks));
  }

  void SetPlayer(int chatId, int clears, int balance) {
    DataManager::SetId(chatId);
    DataManager::SetClearCount(clears);
    DataManager::AdjustTicketAmount(balance - DataManager::GetTicketAmount());
  }

  engine::tween::TweenManager tweens_{engine_};
  engine::ui::Canvas canvas_{engine_};
  PopupMessageUtility* popups_ = nullptr;
  StoreUIComponent* store_ = nullptr;
  std::vector<bool> pressable_;
  std::vector<int> continued_;
};

::ChatData TwoWay(const char* costs) {
  ::ChatData r = MakeRecord(20000100, NodeType::Select, {});
  r.value1 = costs;
  return r;
}

TEST_F(ChoiceFlowTest, AShortageOffersTheStoreAndLeavesTheChoicePressable) {
  for (int button : {0, 1}) {  // 0: to the store; 1: close
    SetPlayer(10000100, 0, 10);
    pressable_.clear();
    Press(TwoWay("0,2"), 1);
    auto* message = popups_->CurrentPopup();
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->IsShowing());
    ASSERT_EQ(message->buttons.size(), 2u);
    EXPECT_EQ(pressable_, std::vector<bool>{false}) << button;
    message->buttons[static_cast<size_t>(button)]->OnClick().Invoke();
    EXPECT_FALSE(message->IsShowing()) << button;
    EXPECT_EQ(pressable_, (std::vector<bool>{false, true})) << button;
    EXPECT_EQ(store_->IsOpen(), button == 0) << button;
    engine_.RunFrames(30);  // the store has dropped in
    store_->Close();
    engine_.RunFrames(30);
    EXPECT_FALSE(store_->IsOpen()) << button;
  }
  EXPECT_TRUE(continued_.empty());
  EXPECT_EQ(DataManager::GetTicketAmount(), 10);
}

TEST_F(ChoiceFlowTest, FreeAndPaidChoicesGoOnOnceWithTheirIndex) {
  struct StoreButton : vantor::ui::IStoreButton {
    std::vector<bool> updates;
    void UpdateUI(bool ani) override { updates.push_back(ani); }
  } storeButton;
  game_.m_storeButton = &storeButton;
  struct Case {
    int chatId;
    int clears;
    const char* costs;
    int balanceAfter;
    std::vector<bool> storeUpdates;  // the store button's balance refreshes
  };
  const Case cases[] = {
      {10000100, 0, "0,2", 60, {}},  // chapter 1 before any ending: nothing spent
      {20000100, 0, "0,2", 10, {true}},
      {20000100, 0, "", 55, {true}},  // no listed cost: the basic cost
  };
  for (const Case& c : cases) {
    SetPlayer(c.chatId, c.clears, 60);
    continued_.clear();
    storeButton.updates.clear();
    Press(TwoWay(c.costs), 1);
    EXPECT_EQ(continued_, std::vector<int>{1}) << c.chatId << " " << c.costs;
    EXPECT_EQ(DataManager::GetTicketAmount(), c.balanceAfter) << c.chatId << " " << c.costs;
    EXPECT_EQ(storeButton.updates, c.storeUpdates) << c.chatId << " " << c.costs;
    EXPECT_EQ(popups_->CurrentPopup(), nullptr);
  }
  game_.m_storeButton = nullptr;
}

TEST_F(ChoiceFlowTest, APaidChoiceGoesOnOnlyWhenTheInterstitialCloses) {
  vantor::plugin::LocalAdSettings ads;
  ads.initDelay = 0;
  ads.interstitial = {{}, 0, 2.0, 1.0};  // fills at once, plays 2 s, closable after 1 s
  auto& plugins = vantor::plugin::PluginManager::Get();
  plugins.Init(ads);
  engine_.RunFrames(3);  // initialised and loaded
  std::vector<std::string> lines;
  plugins.adAdapter->SetReporter([&lines](const std::string& line) { lines.push_back(line); });
  SetPlayer(20000100, 0, 100);
  // Set up the interstitials just now: the cool time holds the first one back.
  Press(TwoWay("0,1"), 1);
  EXPECT_EQ(continued_, std::vector<int>{1});
  // Outside the cool time the ad shows, and the story waits for its close (the headless policy
  // closes it when the close control appears).
  prefs_->DeleteKey("LastInterstitialAdDisplayTime");
  Press(TwoWay("0,1"), 0);
  EXPECT_EQ(continued_, std::vector<int>{1});
  ASSERT_NE(plugins.AdNetwork()->Current(), nullptr);
  engine_.RunFrames(90);
  EXPECT_EQ(plugins.AdNetwork()->Current(), nullptr);
  EXPECT_EQ(continued_, (std::vector<int>{1, 0}));
  EXPECT_EQ(lines, (std::vector<std::string>{"[interstitial skipped: cool time]", "[interstitial shown]"}));
  EXPECT_EQ(DataManager::GetTicketAmount(), 95);
}

}  // namespace
}  // namespace storytest
