// A pressed choice end to end: the shortage message and the store, the free first chapter, and a
// paid choice that goes on when the interstitial closes.
#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "game/plugins/AdvertisingAdapter.h"
#include "game/story/ChoiceCost.h"
#include "game/story/StoryTestSupport.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/ui/store/StorePlaceholderPanel.h"

namespace storytest {
namespace {

using vantor::UIExtension::PopupMessageUtility;
using vantor::UIExtension::StorePlaceholderPanel;
using vantor::ui::ChoiceCost;

class ChoiceFlowTest : public StoryTest {
 protected:
  ChoiceFlowTest() {
    engine::Node& root = canvas_.Root().CreateChild("PopUp");
    root.Transform().SetStretch();
    root.SetTag(PopupMessageUtility::kPopUpRootTag);
    popups_ = &canvas_.Root().CreateChild("PopupService").AddComponent<PopupMessageUtility>();
    store_ = &StorePlaceholderPanel::Build(canvas_.Root());
  }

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
  StorePlaceholderPanel* store_ = nullptr;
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
    EXPECT_EQ(store_->IsShowing(), button == 0) << button;
    if (button == 0) {
      EXPECT_EQ(store_->BalanceText(), "Tickets: 10");
    }
    store_->Close();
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

TEST_F(ChoiceFlowTest, PaidChoicesInsideTheCoolTimeSkipTheInterstitialAndStillGoOn) {
  auto& ads = vantor::plugin::AdvertisingAdapter::Get();
  SetPlayer(20000100, 0, 100);
  const int start = ads.InterstitialRequests();
  Press(TwoWay("0,1"), 1);  // outside the cool time: the ad stage is asked (nothing is ready)
  const int asked = ads.InterstitialRequests();
  EXPECT_EQ(asked, start + 1);
  Press(TwoWay("0,1"), 1);  // the close just recorded starts the cool time
  ads.SkipNextInterstitial();
  Press(TwoWay("0,1"), 0);
  EXPECT_EQ(ads.InterstitialRequests(), asked);
  EXPECT_EQ(continued_, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(DataManager::GetTicketAmount(), 90);
}

}  // namespace
}  // namespace storytest
