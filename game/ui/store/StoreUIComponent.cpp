/*
 * Runs the ticket store: a panel that slides in, pays tickets for watched videos and opens the
 * offerwall. uiState steers it: Disabled while away or arriving, Enabled when idle, OnProcessing
 * while a request runs. Buttons start a request only from Enabled, and the adapters answer through
 * the On... methods, which close the waiting message, refresh the balances and bring the state
 * back to Enabled. Build comes first, then Initialize at each entry, then Show. Popups, tweens and
 * plugins reach the store through component handles, since their callbacks can fire after it is
 * gone.
 */
#include "game/ui/store/StoreUIComponent.h"

#include <cstdio>

#include "engine/core/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/media/SoundManager.h"
#include "game/plugins/PluginManager.h"
#include "game/plugins/Util.h"
#include "game/progress/DataManager.h"
#include "game/ui/shell/GameUIComponent.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/ui/store/RewardedPayout.h"
#include "game/ui/store/StoreButton.h"

namespace vantor::ui {

namespace {

using engine::Color;
using engine::Vec2;
using vantor::global::Define;
using vantor::plugin::PluginManager;
using vantor::UIExtension::PopupMessage;
using vantor::UIExtension::PopupMessageUtility;
using vantor::util::DataManager;
using Align = engine::text::TextAlignment;
namespace eui = engine::ui;

// The store built last. Each store remembers the one before it in previous_, and destroying the
// current one gives the place back.
StoreUIComponent* g_current = nullptr;

constexpr Color kPage{24, 30, 48, 255};
constexpr Color kCard{40, 48, 74, 255};
constexpr Color kInk{255, 255, 255, 255};
constexpr Color kSoft{188, 196, 222, 255};
constexpr Color kGold{255, 214, 102, 255};
constexpr Color kVideo{236, 96, 84, 255};
constexpr Color kOffers{70, 170, 128, 255};

std::string Lang(int number) { return Manager::StringTable().Lang(number).content; }

// A node placed by its top-left corner on its parent's top edge (canvas units, y downwards);
// the horizontal anchor is the parent's centre.
engine::Node& Box(engine::Node& parent, const std::string& name, float x, float y, Vec2 size) {
  engine::Node& n = parent.CreateChild(name);
  engine::RectTransform& t = n.Transform();
  t.SetAnchors({0.5f, 1}, {0.5f, 1});
  t.SetPivot({0.5f, 1});
  // x is the offset of the box's top centre from the parent's centre. The close button at x 400, y
  // 90 with size 180 by 110 spans 310 to 490 right of the centre and 90 to 200 below the top.
  t.SetAnchoredPosition({x, -y});
  t.SetSizeDelta(size);
  return n;
}

eui::Text& Label(engine::Node& parent, float size, Color colour, Align align = Align::MiddleCenter) {
  engine::Node& n = parent.CreateChild("Text");
  n.Transform().SetStretch();
  return eui::AddLabel(n, size, colour, align);
}

vantor::UIExtension::Button& MakeButton(engine::Node& n, Color fill, float fontSize) {
  auto& image = n.AddComponent<eui::Image>();
  image.SetColor(fill);
  auto& button = n.AddComponent<vantor::UIExtension::Button>();
  button.SetTargetGraphic(&image);
  button.colorOnNormal = fill;
  // Four fifths of the fill, rounded down: the video button's 236, 96, 84 turns into 188, 76, 67
  // while pressed. Alpha stays as it is.
  button.colorOnPressed = {static_cast<uint8_t>(fill.r * 4 / 5), static_cast<uint8_t>(fill.g * 4 / 5),
                           static_cast<uint8_t>(fill.b * 4 / 5), fill.a};
  button.colorOnDisabled = {110, 116, 136, 255};
  button.text = &Label(n, fontSize, kInk);
  return button;
}

// Adds a listener that reaches the store through a handle (the button may outlive nothing, but
// a handle keeps the rule the same everywhere).
template <typename Fn>
void Bind(vantor::UIExtension::Button& button, StoreUIComponent& store, Fn fn) {
  auto call = [handle = engine::ComponentHandle<StoreUIComponent>(&store), fn] {
    if (StoreUIComponent* s = handle.Get()) fn(*s);
  };
  button.OnClick().AddListener(std::move(call));
}

}  // namespace

StoreUIComponent* StoreUIComponent::Current() { return g_current; }

StoreUIComponent::~StoreUIComponent() {
  if (g_current == this) g_current = previous_;
}

StoreUIComponent& StoreUIComponent::Build(engine::Node& parent, const ScreenContext& context) {
  engine::Node& root = parent.CreateChild("StoreUIComponent");
  root.Transform().SetStretch();
  root.AddComponent<eui::Image>().SetColor(kPage);  // takes every tap: the tabs below never see one
  // Switches the taps for the whole panel: off during both slides, on once the store has arrived.
  auto& raycaster = root.AddComponent<eui::CanvasGroup>();

  engine::Node& title = Box(root, "Title", 0, 90, {700, 120});
  eui::Text& titleText = Label(title, 64, kInk);
  engine::Node& close = Box(root, "StoreCloseButton", 400, 90, {180, 110});
  auto& closeButton = MakeButton(close, kCard, 36);

  engine::Node& balance = Box(root, "StoreBalanceCard", 0, 290, {900, 240});
  balance.AddComponent<eui::Image>().SetColor(kCard);
  engine::Node& icon = Box(balance, "TicketIcon", -330, 52, {136, 136});
  auto& iconImage = icon.AddComponent<eui::Image>();
  iconImage.SetPreserveAspect(true);
  iconImage.SetRaycastTarget(false);
  iconImage.SetSprite(StoreButton::TicketPicture(context));
  engine::Node& mine = Box(balance, "MyTickets", 60, 40, {560, 70});
  eui::Text& myTickets = Label(mine, 36, kSoft, Align::MiddleLeft);
  engine::Node& amount = Box(balance, "StoreBalance", 60, 110, {560, 100});
  eui::Text& balanceText = Label(amount, 72, kGold, Align::MiddleLeft);

  engine::Node& video = Box(root, "RewardedAdButton", 0, 640, {900, 190});
  auto& videoButton = MakeButton(video, kVideo, 44);
  engine::Node& next = Box(root, "NextVideo", 0, 840, {900, 60});
  eui::Text& nextText = Label(next, 32, kSoft);

  engine::Node& offers = Box(root, "OfferwallButton", 0, 960, {900, 190});
  auto& offersButton = MakeButton(offers, kOffers, 44);

  engine::Node& notice = Box(root, "StoreNoticeButton", 0, 1260, {420, 100});
  auto& noticeButton = MakeButton(notice, kCard, 34);
  noticeButton.text->SetText("?");

  // Added after the widgets, whose pointers are then filled in. Most captions are still empty
  // here, and Initialize() sets them.
  auto& store = root.AddComponent<StoreUIComponent>();
  store.graphicRaycaster = &raycaster;
  store.titleText = &titleText;
  store.rewardedAdButton = &videoButton;
  store.offerwallButton = &offersButton;
  store.balanceText_ = &balanceText;
  store.nextVideoText_ = &nextText;
  store.myTicketsText_ = &myTickets;
  store.closeText_ = closeButton.text;
  Bind(closeButton, store, [](StoreUIComponent& s) { s.Close(); });
  Bind(videoButton, store, [](StoreUIComponent& s) { s.WatchRewardedVideo(); });
  Bind(offersButton, store, [](StoreUIComponent& s) { s.OpenOfferwall(); });
  Bind(noticeButton, store, [](StoreUIComponent& s) { s.NoticePopOpen(); });
  store.previous_ = g_current;
  g_current = &store;
  root.SetActive(false);
  return store;
}

// The anchored y of the store when it is away: one parent height above its place, so it enters
// from the top. 1920 stands in when there is no parent or its height is not positive, as a 0 would
// leave the store on screen.
float StoreUIComponent::HiddenY() const {
  const engine::Node* parent = GetNode().Parent();
  const float height = parent ? parent->Transform().WorldRect().height : 1920.0f;
  return height > 0 ? height : 1920.0f;
}

// Resets the store from whatever state it was left in. Slides and routines are stopped before the
// fields are set, so no late callback of theirs can change the fresh state.
void StoreUIComponent::Initialize(GameUIComponent& game) {
  _gameUIComponent = &game;
  engine::tween::Kill(GetNode());
  engine::StopAllRoutines(this);
  // The slide-out that would have cleared this may just have been stopped. Left true, it would
  // make Close() refuse from then on.
  closing_ = false;
  DoCloseRewardedAdLoadingMessage();
  GetNode().Transform().SetAnchoredPosition({0, HiddenY()});
  titleText->SetText(Lang(Define::STORE));
  myTicketsText_->SetText(Lang(kMyTickets));
  closeText_->SetText(Lang(kClose));
  uiState = UIState::Disabled;
  rewardedAdButton->text->SetText(engine::Format(Lang(kVideoCaption), Define::RewardedAdRewardAmount));
  rewardedAdButton->SetInteractable(true);
  nextVideoText_->SetText("");
  offerwallButton->text->SetText(Lang(kOfferwallCaption));
  graphicRaycaster->SetBlocksRaycasts(false);
  GetNode().SetActive(false);
  // Offerwall tickets arrive at any time after the wall closed: the balances show them.
  auto earned = [self = engine::ComponentHandle<StoreUIComponent>(this)](int) {
    if (StoreUIComponent* s = self.Get()) {
      s->RefreshBalance();
      s->DoRefreshTicketCount();
    }
  };
  PluginManager::Get().SetOnTicketsEarned(std::move(earned));
}

// Opens the store if the game screen accepts input, the store is fully away and the player has
// agreed to the ticket terms. Otherwise it returns without opening, in the last case after asking
// for the agreement.
void StoreUIComponent::Show() {
  if (_gameUIComponent && !_gameUIComponent->interactable) return;
  // Both tests are needed: while sliding in the state is still Disabled but the node is active,
  // and while sliding out the state is Enabled.
  if (uiState != UIState::Disabled || GetNode().ActiveSelf()) return;
  if (!DataManager::TicketManagingAgreementState()) {
    PopupMessageUtility* popups = PopupMessageUtility::Get();
    PopupMessage* message = popups ? popups->CreateMessage(PopupMessageUtility::MessageType::TwoButton) : nullptr;
    if (!message) return;
    const engine::ComponentHandle<PopupMessage> popup(message);
    const engine::ComponentHandle<StoreUIComponent> self(this);
    // Stores the agreement before calling Show() again, so the second pass skips this question and
    // opens the store. Declining stores nothing, and the next Show() asks again.
    auto accept = [popup, self] {
      DataManager::SetTicketManagingAgreementState(true);
      if (auto* m = popup.Get()) m->Dispose();
      if (auto* s = self.Get()) s->Show();
    };
    auto decline = [popup] {
      if (auto* m = popup.Get()) m->Dispose();
    };
    message->SetupElement(Lang(kAgreement), Lang(kConfirm), std::move(accept), Lang(kDecline), std::move(decline), {});
    return;
  }
  if (_gameUIComponent) _gameUIComponent->OnFocusChanged(false);
  engine::Node& node = GetNode();
  // Moved away before it is activated, so the store is not drawn in its final place ahead of the
  // slide.
  node.Transform().SetAnchoredPosition({0, HiddenY()});
  node.SetActive(true);
  RefreshBalance();
  UpdateUI();
  auto arrived = [self = engine::ComponentHandle<StoreUIComponent>(this)] {
    if (StoreUIComponent* s = self.Get()) {
      s->graphicRaycaster->SetBlocksRaycasts(true);
      // Requests become possible only now: the video and offerwall buttons both insist on Enabled.
      s->uiState = UIState::Enabled;
    }
  };
  engine::tween::AnchorPosY(node, 0, kSlideSeconds).SetEase(engine::tween::Ease::OutCubic).OnComplete(std::move(arrived));
  vantor::media::SoundManager::Click();
}

bool StoreUIComponent::OnEscClick() {
  if (!IsOpen() || closing_) return false;  // a store already leaving lets the key go on
  // The key counts as used even if Close() only removes a message or refuses because a request is
  // running.
  Close();
  return true;
}

// Closes one layer per call: an open message first, and the store itself with the next call.
void StoreUIComponent::Close() {
  if (PopupMessageUtility* popups = PopupMessageUtility::Get(); popups && popups->Close()) {
    if (IsOpen()) uiState = UIState::Enabled;
    return;
  }
  // Idle, or still sliding in (a back key right after the opening): slide out. Never while a
  // request runs or the panel is already leaving.
  if (closing_ || uiState == UIState::OnProcessing || !IsOpen()) return;
  // Stops a slide-in that is still running, whose completion would turn the taps back on during
  // the way out.
  engine::tween::Kill(GetNode());
  uiState = UIState::Enabled;
  closing_ = true;
  // With the state at Enabled the buttons would accept a press, so taps are cut off here for the
  // length of the slide.
  graphicRaycaster->SetBlocksRaycasts(false);
  auto gone = [self = engine::ComponentHandle<StoreUIComponent>(this)] {
    StoreUIComponent* s = self.Get();
    if (!s) return;
    s->closing_ = false;
    s->uiState = UIState::Disabled;
    // Ends the countdown too. The next Show() starts a new one from the real remaining time.
    engine::StopAllRoutines(s);
    s->DoRefreshTicketCount();
    s->GetNode().SetActive(false);
  };
  // The state stays Enabled until the panel is gone (Show refuses meanwhile).
  engine::tween::AnchorPosY(GetNode(), HiddenY(), kSlideSeconds)
      .SetEase(engine::tween::Ease::OutCubic)
      .OnComplete(std::move(gone));
  // The game screen gets the focus back when the slide starts, not when it ends.
  if (_gameUIComponent) _gameUIComponent->OnFocusChanged(true);
  vantor::media::SoundManager::Click();
}

// --- the video button ---

std::string StoreUIComponent::FormatCountdown(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 60) % 100, seconds % 60);
  return text;
}

void StoreUIComponent::UpdateUI() { DoUpdateTickCount(); }

void StoreUIComponent::DoUpdateTickCount() {
  // One countdown per store: a new one replaces the running one.
  engine::StopRoutine(countdown_);
  countdown_ = engine::StartRoutine(this, UpdateRewardAdButtonText());
}

// Locks the video button until the cool time is over, then restores its caption and ends. The
// remaining time is read once and counted down locally, so a changed cool time shows only after
// DoUpdateTickCount() starts a new routine.
engine::Routine StoreUIComponent::UpdateRewardAdButtonText() {
  rewardedAdButton->SetInteractable(false);
  auto remain = RewardCoolTime().GetRemainCoolTime().count();
  while (true) {
    if (remain <= 0) {
      rewardedAdButton->SetInteractable(true);
      rewardedAdButton->text->SetText(engine::Format(Lang(kVideoCaption), Define::RewardedAdRewardAmount));
      nextVideoText_->SetText("");
      co_return;
    }
    // Lowered before it is shown: with 3 seconds left the button reads 00:02, 00:01, 00:00 for a
    // second each, and opens after the third.
    remain -= 1;
    nextVideoText_->SetText(Lang(kNextVideo));
    rewardedAdButton->text->SetText(FormatCountdown(static_cast<int>(remain)));
    co_await engine::Seconds{1.0};
  }
}

const std::string& StoreUIComponent::VideoButtonCaption() const { return rewardedAdButton->text->GetText(); }
bool StoreUIComponent::VideoButtonReady() const { return rewardedAdButton->Interactable(); }

void StoreUIComponent::WatchRewardedVideo() {
  if (uiState != UIState::Enabled || !VideoButtonReady()) return;
  // Set before the adapter is called, so an answer that arrives during the call is not
  // overwritten. Meanwhile further requests are refused and Close() does not slide the store out.
  uiState = UIState::OnProcessing;
  onProcessingMessage = engine::ComponentHandle<PopupMessage>(ShowWaitingMessage({}));
  // Without an adapter the request ends like a failed load, which removes the waiting message and
  // lets the store go idle again.
  if (PluginManager::Get().adAdapter) PluginManager::Get().adAdapter->ShowRewardedAd(this);
  else OnRewardedAdLoadFailed(-1);
}

// Returns null when no message can be made; the request then goes on without one. onClose is run
// by the message when it closes.
PopupMessage* StoreUIComponent::ShowWaitingMessage(PopupMessage::Action onClose) {
  PopupMessageUtility* popups = PopupMessageUtility::Get();
  PopupMessage* message = popups ? popups->CreateMessage(PopupMessageUtility::MessageType::NoButton) : nullptr;
  if (message) message->SetupElement(Lang(kWaiting), std::move(onClose));
  return message;
}

// Shared by the video and the offerwall, and by Initialize() for a message left over. Does nothing
// when none is held, so several outcome callbacks may call it in turn.
void StoreUIComponent::DoCloseRewardedAdLoadingMessage() {
  // Cleared first: the message's close callback tells this dispose from the player's.
  PopupMessage* message = onProcessingMessage.Get();
  onProcessingMessage = {};
  if (message && message->IsShowing()) message->Dispose();
}

void StoreUIComponent::OnRewardedAdLoadFailed(int errorCode) {
  DoCloseRewardedAdLoadingMessage();
  DoShowRewardedAdFailedMessage(errorCode);
}

void StoreUIComponent::OnRewardedAdShowFailed(int errorCode) {
  DoCloseRewardedAdLoadingMessage();
  DoShowRewardedAdFailedMessage(errorCode);
}

void StoreUIComponent::DoShowRewardedAdFailedMessage(int errorCode) {
  // A no-fill code gets its own fixed text. Other codes follow the general failure text in
  // brackets.
  const std::string text = Utility::Util::CheckNoFill(errorCode)
                               ? std::string(kNoFillText)
                               : engine::Format("{0} [{1}]", Lang(kFailure), errorCode);
  ShowOutcomeMessage(text);
}

// Ends a request with a message and makes the store idle once the player has dealt with it, by the
// button or by closing the message another way.
void StoreUIComponent::ShowOutcomeMessage(const std::string& text) {
  PopupMessageUtility* popups = PopupMessageUtility::Get();
  PopupMessage* message = popups ? popups->CreateMessage(PopupMessageUtility::MessageType::OneButton) : nullptr;
  const engine::ComponentHandle<StoreUIComponent> self(this);
  // May run twice for one message, from the button and from the close callback. That is harmless,
  // as it just sets the same state again, and it leaves a store that is no longer open alone.
  auto idle = [self] {
    if (StoreUIComponent* s = self.Get(); s && s->IsOpen()) s->uiState = UIState::Enabled;
  };
  if (!message) {
    // With no message there is nothing to confirm, and the store would stay in OnProcessing, where
    // Close() refuses.
    idle();
    return;
  }
  const engine::ComponentHandle<PopupMessage> popup(message);
  auto confirm = [popup, idle] {
    idle();
    if (auto* m = popup.Get()) m->Dispose();
  };
  message->SetupElement(text, Lang(kConfirm), std::move(confirm), idle);
}

void StoreUIComponent::OnRewardedAdRewarded(bool /*success*/, double /*amount*/) {
  // The tickets are stored first, because the refreshes below read the balance back and the
  // countdown needs the cool time this call has started.
  const RewardedPayout payout = PayRewardedVideo(Define::RewardedAdRewardAmount);
  DoRefreshTicketCount();
  RefreshBalance();
  DoUpdateTickCount();
  // The message names the measured gain: 10 before and 15 after announces 5. No gain means the
  // reward was not stored, and the failure text is shown.
  if (payout.Paid()) DoShowRewardTicket(payout.balanceAfter - payout.balanceBefore);
  else ShowOutcomeMessage(engine::Format("{0} [{1}]", Lang(kFailure), -1));
}

void StoreUIComponent::DoShowRewardTicket(int amount) {
  // The waiting message goes first, so the reward message is the one on screen.
  DoCloseRewardedAdLoadingMessage();
  ShowOutcomeMessage(engine::Format(Lang(kReward), amount));
}

void StoreUIComponent::OnRewardedAdClosed() {
  // After a payout the reward message stays on screen until the player confirms it.
  DoCloseRewardedAdLoadingMessage();
  // Covers a video closed without a reward, where no other callback would end OnProcessing.
  if (IsOpen()) uiState = UIState::Enabled;
}

// Updates the game screen's own button without the bounce. Does nothing before a game screen or
// its button is set.
void StoreUIComponent::DoRefreshTicketCount() {
  if (_gameUIComponent && _gameUIComponent->m_storeButton) _gameUIComponent->m_storeButton->UpdateUI(false);
}

void StoreUIComponent::RefreshBalance() { balanceText_->SetText(std::to_string(DataManager::GetTicketAmount())); }

// --- the offerwall ---

void StoreUIComponent::OpenOfferwall() {
  if (uiState != UIState::Enabled) return;
  uiState = UIState::OnProcessing;
  auto onPlayerClose = [self = engine::ComponentHandle<StoreUIComponent>(this)] {
    // Runs for every dispose; only the player's (the handle is still set) cancels the request.
    if (StoreUIComponent* s = self.Get(); s && s->onProcessingMessage.Get()) {
      s->onProcessingMessage = {};
      s->DoOnLoadingOfferWallCloseCallBack();
    }
  };
  // Held before the adapter is asked, so an immediate failure finds the message and can close it.
  onProcessingMessage = engine::ComponentHandle<PopupMessage>(ShowWaitingMessage(std::move(onPlayerClose)));
  if (auto* offerwall = PluginManager::Get().offerwallAdapter.get()) offerwall->ShowOfferwall(this);
  else OnOfferwallConnectFailed();
}

void StoreUIComponent::DoOnLoadingOfferWallCloseCallBack() {
  // Changed before the cancel call: an answer the adapter gives while cancelling then meets a
  // state other than OnProcessing and is dropped.
  uiState = IsOpen() ? UIState::Enabled : UIState::Disabled;
  if (auto* offerwall = PluginManager::Get().offerwallAdapter.get()) offerwall->CancelShowOfferwall();
}

void StoreUIComponent::OnOfferwallConnectFailed() {
  // An answer that comes after the player cancelled is ignored, so no failure message appears for
  // a request already given up.
  if (uiState != UIState::OnProcessing) return;
  DoCloseRewardedAdLoadingMessage();
  ShowOutcomeMessage(Lang(kFailure));
}

void StoreUIComponent::OnOfferwallRequestFailed(const std::string& /*error*/) {
  if (uiState != UIState::OnProcessing) return;
  DoCloseRewardedAdLoadingMessage();
  ShowOutcomeMessage(Lang(kFailure));
}

void StoreUIComponent::OnOfferwallDismiss() {
  if (uiState != UIState::OnProcessing) return;
  DoCloseRewardedAdLoadingMessage();
  uiState = UIState::Enabled;
  // Shows tickets already booked by now. Later ones come through the callback set in Initialize().
  RefreshBalance();
  DoRefreshTicketCount();
}

// Shows the notice without touching uiState, as no request is involved. Close() removes it before
// the store itself.
void StoreUIComponent::NoticePopOpen() {
  PopupMessageUtility* popups = PopupMessageUtility::Get();
  PopupMessage* message = popups ? popups->CreateMessage(PopupMessageUtility::MessageType::Notice) : nullptr;
  if (!message) return;
  const engine::ComponentHandle<PopupMessage> popup(message);
  auto dispose = [popup] {
    if (auto* m = popup.Get()) m->Dispose();
  };
  message->SetupElement(Lang(kNotice), "", std::move(dispose), {});
}

}  // namespace vantor::ui
