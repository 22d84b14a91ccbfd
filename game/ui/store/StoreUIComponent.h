#pragma once
// The ticket store: a panel that drops in from the top of the game screen with two ways to earn
// tickets, a rewarded video (Define::RewardedAdRewardAmount per video, then a cool time shown
// as mm:ss on the video button) and the offerwall. Before the first opening the player accepts
// the ticket-management agreement.
//
// UIState keeps one request at a time: Disabled (hidden or moving), Enabled (shown, idle),
// OnProcessing (a video or the offerwall is running; taps on the buttons and the slide-out are
// refused, the back key still closes the current popup). Every outcome ends in Enabled once the
// player confirms its message.
//
// Built hidden by Build() under the game screen (node "StoreUIComponent"); the game screen calls
// Initialize(game) on every entry and Show() from the store button and from a ticket shortage.
// Current() is the store built last and not yet destroyed (what a choice's shortage opens).
#include <string>

#include "engine/frame/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/plugins/IOfferwallListener.h"
#include "game/plugins/IRewardedAdCallback.h"
#include "game/ui/Button.h"
#include "game/ui/popups/PopupMessage.h"
#include "game/ui/shell/GamePanel.h"
#include "game/ui/shell/ScreenContext.h"

namespace vantor::ui {

class StoreUIComponent : public GamePanel,
                         public vantor::plugin::IRewardedAdCallback,
                         public vantor::plugin::IOfferwallListener {
 public:
  enum class UIState { Disabled = 0, Enabled = 1, OnProcessing = 2 };

  static constexpr double kSlideSeconds = 0.3;
  // Language strings.
  static constexpr int kVideoCaption = 46, kOfferwallCaption = 47, kMyTickets = 48, kWaiting = 49,
                       kNextVideo = 50, kFailure = 56, kReward = 57, kAgreement = 59, kConfirm = 22,
                       kDecline = 23, kClose = 26, kNotice = 72;
  static constexpr const char* kNoFillText = "oops! It is No Fill. Until Solving No Fill, Need some times.";

  static StoreUIComponent& Build(engine::Node& parent, const ScreenContext& context);
  static StoreUIComponent* Current();
  ~StoreUIComponent() override;

  engine::ui::CanvasGroup* graphicRaycaster = nullptr;  // the panel's input: off while it slides
  engine::ui::Text* titleText = nullptr;
  vantor::UIExtension::Button* rewardedAdButton = nullptr;
  vantor::UIExtension::Button* offerwallButton = nullptr;
  UIState uiState = UIState::Disabled;

  engine::RectTransform& RectTransform() const { return Transform(); }

  // GamePanel: reset to hidden and idle (every entry to the game screen).
  void Initialize(GameUIComponent& game) override;
  bool OnEscClick() override;
  void Close() override;
  bool IsOpen() const override { return GetNode().ActiveSelf(); }

  // Opens the store (or asks for the agreement first).
  void Show();
  // The game screen's name for Show().
  void Open() { Show(); }
  // Starts the video button's countdown from the remaining cool time.
  void UpdateUI();
  void WatchRewardedVideo();
  void OpenOfferwall();
  void NoticePopOpen();
  void DoOnLoadingOfferWallCloseCallBack();

  // IRewardedAdCallback
  void OnRewardedAdLoadFailed(int errorCode) override;
  void OnRewardedAdShowFailed(int errorCode) override;
  void OnRewardedAdClosed() override;
  void OnRewardedAdRewarded(bool success, double amount) override;
  // IOfferwallListener
  void OnOfferwallConnectFailed() override;
  void OnOfferwallRequestFailed(const std::string& error) override;
  void OnOfferwallDismiss() override;

  // What the video button shows ("Watch a video for 60 tickets", or "00:29").
  const std::string& VideoButtonCaption() const;
  bool VideoButtonReady() const;
  // The countdown's text: two-digit minutes and seconds.
  static std::string FormatCountdown(int seconds);

 private:
  float HiddenY() const;
  engine::Routine UpdateRewardAdButtonText();
  void DoUpdateTickCount();
  void DoShowRewardedAdFailedMessage(int errorCode);
  void DoCloseRewardedAdLoadingMessage();
  void DoRefreshTicketCount();
  void DoShowRewardTicket(int amount);
  // A one-button message with text whose button (and any other close) makes the store idle.
  void ShowOutcomeMessage(const std::string& text);
  vantor::UIExtension::PopupMessage* ShowWaitingMessage(vantor::UIExtension::PopupMessage::Action onClose);
  void RefreshBalance();

  GameUIComponent* _gameUIComponent = nullptr;
  engine::ComponentHandle<vantor::UIExtension::PopupMessage> onProcessingMessage;
  engine::ui::Text* balanceText_ = nullptr;
  engine::ui::Text* nextVideoText_ = nullptr;
  engine::ui::Text* myTicketsText_ = nullptr;
  engine::ui::Text* closeText_ = nullptr;
  engine::RoutineHandle countdown_;
  bool closing_ = false;  // sliding out
  StoreUIComponent* previous_ = nullptr;
};

}  // namespace vantor::ui
