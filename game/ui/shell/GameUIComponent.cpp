/*
 * Builds the game screen as one node tree and runs it: sliding tabs between a title bar and a tab
 * bar, the chat's play and pause buttons, and a root for overlay panels. Build makes the tree once
 * and leaves it hidden; InitChatUI shows it on an entry, resets it through Initialize, then loads
 * and starts the chat. Tab switches, focus changes, the back key and the keyboard share
 * currentSelectedTabUI, interactable and m_focused. Requests that lead out of the screen go
 * through services_, where an unset entry is skipped.
 */
#include "game/ui/shell/GameUIComponent.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/frame/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/media/SoundManager.h"
#include "game/progress/DataManager.h"
#include "game/scene/TransitionComponent.h"
#include "game/story/ChatUIComponent.h"
#include "game/story/ChatView.h"
#include "game/story/SelectCell.h"
#include "engine/frame/Time.h"
#include "game/tables/DataBaseManager.h"
#include "game/ui/Button.h"
#include "game/ui/notifications/NotificationUtility.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/ui/shell/ChatTabUIComponent.h"
#include "game/ui/shell/SafeAreaComponent.h"
#include "game/ui/shell/ShellLayout.h"
#include "game/ui/shell/ShellPlaceholders.h"
#include "game/ui/shell/ShellWidgets.h"

namespace vantor::ui {

using vantor::global::Define;
using vantor::util::DataManager;

namespace {

// The screen built last. Each screen remembers the one before it in previous_, so destroying the
// newest makes the earlier one current again.
GameUIComponent* g_instance = nullptr;

// The title bar's language string per tab; the chat has none.
int TitleStringOf(TabUIType type) {
  switch (type) {
    case TabUIType::Achievement: return Define::ACHIEVEMENT;
    case TabUIType::History: return Define::ALBUM;
    case TabUIType::CharacterList: return Define::CHARACTER;
    case TabUIType::Timeline: return Define::TIME_LINE;
    case TabUIType::Chat: break;
  }
  // A negative number means no title; SwitchTabView turns it into an empty title bar.
  return -1;
}

}  // namespace

GameUIComponent* GameUIComponent::Find() { return g_instance; }

GameUIComponent& GameUIComponent::Get() {
  if (!g_instance) throw std::logic_error("No gameObject found that GameUIComponent is attached");
  return *g_instance;
}

// The chat view unhooks from nodes of the tab strip: it goes while they still exist (the node
// tree sends OnDestroy before it frees the children), and before the chat it shows.
void GameUIComponent::OnDestroy() {
  // The slide ends first, because its callbacks reach the tabs and their nodes, and one of those
  // tabs drives the chat destroyed below.
  if (engine::tween::Tween* slide = _tabUISwitchingSequence.Get()) slide->Kill(false);
  if (chat_) chat_->StopChat();
  chatView_.reset();
  chat_.reset();
  // This is a plain alias of chat_, so it is cleared with it. LateUpdate tests chat_ and does
  // nothing once it is gone.
  chatUIComponent = nullptr;
}

GameUIComponent::~GameUIComponent() {
  if (g_instance == this) g_instance = previous_;
}

GameUIComponent& GameUIComponent::Build(engine::Node& parent, const ScreenContext& context) {
  const shell::ShellLayout layout;
  engine::Node& root = parent.CreateChild("GameScreen");
  root.Transform().SetStretch();
  auto& game = root.AddComponent<GameUIComponent>();
  game.previous_ = g_instance;
  g_instance = &game;

  engine::Node& safe = root.CreateChild("SafeArea");
  safe.Transform().SetStretch();
  game.SafeAreaComponentList.push_back(&safe.AddComponent<SafeAreaComponent>());

  // The tabs between the title bar and the tab bar, side by side; a clip keeps the sliding ones
  // inside the strip.
  engine::Node& strip = safe.CreateChild("Tabs");
  strip.Transform().SetAnchors({0, 0}, {1, 1});
  // The height shrinks by both bars and the centre moves by half their difference. With a title
  // bar of 150 and a tab bar of 200, the strip is 350 lower than its parent and sits 25 higher, so
  // its edges meet both bars.
  strip.Transform().SetSizeDelta({0, -(layout.titleBarHeight + layout.tabBarHeight)});
  strip.Transform().SetAnchoredPosition({0, (layout.tabBarHeight - layout.titleBarHeight) / 2});
  game.tabStrip_ = &strip;
  for (int i = 0; i < kTabCount; ++i) {
    const auto type = static_cast<TabUIType>(i);
    engine::Node& tab = strip.CreateChild(std::string(TabUITypeName(type)) + "Tab");
    tab.Transform().SetStretch();
    game.tabNodes_[static_cast<size_t>(i)] = &tab;
    if (type == TabUIType::Chat) {
      game.BuildChat(tab, context);
    } else {
      game.tabs_[static_cast<size_t>(i)] = &PlaceholderTab::Build(tab, TitleStringOf(type));
      tab.SetActive(false);
    }
  }
  // The chat tab is drawn above the others while they are hidden.
  game.tabNodes_[static_cast<size_t>(TabUIType::Chat)]->SetAsLastSibling();

  // The title bar: the settings button at the left, the title in the middle, the store at the right.
  engine::Node& bar = safe.CreateChild("TitleBar");
  bar.Transform().SetAnchors({0, 1}, {1, 1});
  bar.Transform().SetPivot({0.5f, 1});
  bar.Transform().SetSizeDelta({0, layout.titleBarHeight});
  bar.AddComponent<engine::ui::Image>().SetColor(layout.barColour);
  engine::Node& title = bar.CreateChild("TitleBarText");
  shell::Place(title, {0.5f, 0.5f}, {0, 0}, {layout.titleTextWidth, layout.titleBarHeight});
  game.titleBarText = &shell::Label(title, layout.titleFontSize, layout.titleColour);
  auto& settings = shell::IconButton(bar, "SettingsButton", "UI/ic_settings", {0, 0, 0, 0}, {88, 88});
  shell::Place(settings.GetNode(), {0, 0.5f}, {24, 0}, {layout.titleBarHeight, layout.titleBarHeight});
  auto openSettings = [&game] {
    // While a panel has the focus or the screen is held, the button does nothing, so settings
    // cannot open over another panel.
    if (!game.interactable || !game.m_focused) return;
    if (game.services_.openSettings) game.services_.openSettings();
  };
  settings.OnClick().AddListener(std::move(openSettings));
  engine::Node& storeSlot = bar.CreateChild("StoreSlot");
  shell::Place(storeSlot, {1, 0.5f}, {-24, 0}, {260, 110});
  game.storeSlot_ = &storeSlot;

  // The tab bar.
  engine::Node& tabBar = safe.CreateChild("TabBar");
  tabBar.Transform().SetAnchors({0, 0}, {1, 0});
  tabBar.Transform().SetPivot({0.5f, 0});
  tabBar.Transform().SetSizeDelta({0, layout.tabBarHeight});
  tabBar.AddComponent<engine::ui::Image>().SetColor(layout.barColour);
  for (int i = 0; i < kTabCount; ++i) {
    const auto type = static_cast<TabUIType>(i);
    auto& button = shell::IconButton(tabBar, std::string(TabUITypeName(type)), layout.tabIcons[static_cast<size_t>(i)],
                                     {0, 0, 0, 0}, {96, 96});
    engine::RectTransform& t = button.GetNode().Transform();
    const float w = 1.0f / kTabCount;
    // Each button fills an equal column through its anchors alone, with no extra size. With five
    // tabs w is 0.2, and the button at index 2 spans 0.4 to 0.6 of the bar at any screen width.
    t.SetAnchors({w * static_cast<float>(i), 0}, {w * static_cast<float>(i + 1), 1});
    t.SetSizeDelta({0, 0});
    // The current tab's button is the disabled one, so the disabled colour is what marks the
    // current tab.
    button.colorOnDisabled = layout.currentTabColour;
    auto onClick = [&game, type] { game.SwitchTabView(type); };
    button.OnClick().AddListener(std::move(onClick));
    game.tabButtons_[static_cast<size_t>(i)] = &button;
  }

  // The chat's play and pause buttons, above the tab bar at the right.
  engine::Node& playPause = safe.CreateChild("PlayPause");
  shell::Place(playPause, {1, 0}, {-32, layout.tabBarHeight + 32}, {140, 140});
  game.m_PlayPauseBtnRoot = &playPause;
  game.m_PlayBtn = &shell::IconButton(playPause, "PlayButton", "UI/ic_play", layout.roundButtonColour, {72, 72});
  game.m_PlayBtn->GetNode().Transform().SetStretch();
  game.m_PauseBtn = &shell::IconButton(playPause, "PauseButton", "UI/ic_pause", layout.roundButtonColour, {72, 72});
  game.m_PauseBtn->GetNode().Transform().SetStretch();
  game.m_PlayBtn->OnClick().AddListener([&game] { game.OnPlayBtnClick(); });
  game.m_PauseBtn->OnClick().AddListener([&game] { game.OnPauseBtnClick(); });

  // Overlay panels above everything of the screen (popups are drawn above the screen itself).
  engine::Node& panels = root.CreateChild("Panels");
  panels.Transform().SetStretch();
  game.panelRoot_ = &panels;
  game.m_focused = true;
  // Hidden until InitChatUI activates it; IsShown is false until then, which also keeps the back
  // key, the keyboard and saving from acting on a screen that has not been entered.
  root.SetActive(false);
  return game;
}

void GameUIComponent::BuildChat(engine::Node& tabNode, const ScreenContext& context) {
  // The chat is made before its view because the view takes a reference to it; OnDestroy takes
  // them down in the opposite order. Both belong to this component, while the tab component added
  // at the end only refers to the chat.
  chat_ = std::make_unique<ChatUIComponent>();
  chatUIComponent = chat_.get();
  chatView_ = std::make_unique<ChatView>(tabNode, *chat_);
  chatView_->SetSpriteLookup(context.sprites);
  chatView_->SetFontManager(context.fonts);
  chat_->SetPicturePrefetch(context.prefetchPicture);
  chat_->animationPopoverUIComponent.SetRawImage(shell::BuildVideoPicture(chatView_->Overlays()));
  // A next record in another chapter restarts the story there (the chapter loader's restart).
  auto reset = [this](int id) {
    // services_ is read when the chat asks, not while building, so the service may be set after
    // Build.
    if (services_.resetChatDataPoc) services_.resetChatDataPoc(id);
  };
  chat_->SetResetChatDataPoc(std::move(reset));
  tabs_[static_cast<size_t>(TabUIType::Chat)] = &tabNode.AddComponent<ChatTabUIComponent>(*chat_);
}

void GameUIComponent::InstallTab(TabUIType type, const std::function<TabUIComponent&(engine::Node&)>& build) {
  // The chat and its view are bound to the node made in BuildChat, so replacing that node would
  // cut them off from the screen.
  if (type == TabUIType::Chat) throw std::logic_error("The chat tab cannot be replaced");
  const auto i = static_cast<size_t>(type);
  engine::Node* old = tabNodes_[i];
  const int index = old->SiblingIndex();
  engine::Node& tab = tabStrip_->CreateChild(std::string(TabUITypeName(type)) + "Tab");
  tab.Transform().SetStretch();
  // The new node takes the old one's place among its siblings, which keeps the drawing order, with
  // the chat above the other tabs.
  tab.SetSiblingIndex(index);
  old->Destroy();
  tabNodes_[i] = &tab;
  tabs_[i] = &build(tab);
  tab.SetActive(currentSelectedTabUI == type);
}

void GameUIComponent::AddPanel(GamePanel& panel, bool detailPanel) {
  panels_.push_back(&panel);
  // A detail panel is in both lists: panels_ resets it on entry and offers it the back key while
  // the screen is unfocused, and detailPanels_ offers it the key while a tab other than the chat
  // has the focus.
  if (detailPanel) detailPanels_.push_back(&panel);
}

bool GameUIComponent::IsShown() const { return GetNode().ActiveInHierarchy(); }

bool GameUIComponent::IsSwitching() const {
  const engine::tween::Tween* slide = _tabUISwitchingSequence.Get();
  return slide && slide->IsPlaying();
}

const std::string& GameUIComponent::TitleBarText() const { return titleBarString_; }

// ---- entering the screen ------------------------------------------------------

void GameUIComponent::Initialize() {
  interactable = true;
  autoSaveEnabled = true;
  exitWindowOpen_ = false;
  // A slide still running would go on moving nodes that are put back to x = 0 below.
  if (engine::tween::Tween* slide = _tabUISwitchingSequence.Get()) slide->Kill(false);
  for (GamePanel* panel : panels_) panel->Initialize(*this);
  for (TabUIComponent* tab : tabs_) {
    if (tab) tab->Initialize();
  }
  titleBarString_.clear();
  if (titleBarText) titleBarText->SetText("");
  currentSelectedTabUI = TabUIType::Chat;
  for (int i = 0; i < kTabCount; ++i) {
    const auto type = static_cast<TabUIType>(i);
    // The chat is the tab of every entry, so its button starts disabled and the others enabled, as
    // SwitchTabView would leave them.
    tabButtons_[static_cast<size_t>(i)]->SetInteractable(type != TabUIType::Chat);
    engine::Node& node = *tabNodes_[static_cast<size_t>(i)];
    // A slide leaves the outgoing tab a full width to the side, so the positions are reset along
    // with the visibility.
    node.Transform().SetAnchoredPositionX(0);
    if (type != TabUIType::Chat) node.SetActive(false);
  }
  m_focused = true;
  initialized_ = true;
}

// The order matters: Initialize resets the chat interpreter through the chat tab, so it must come
// before LoadChatData fills the chat's saved list, and the chat starts only when that list is
// loaded and the scroll area resized.
void GameUIComponent::InitChatUI() {
  GetNode().SetActive(true);
  Initialize();
  DataManager::LoadChatData(chat_->SaveChatDataList());
  chat_->ResizeScrollRect(true);
  const std::string music = DataManager::GetBackgroundMusicHistory();
  if (!music.empty()) {
    media::SoundManager::Music_Play(music);
    DataManager::SetBackgroundMusicHistory(music);
  }
  chat_->StartProcessChatData(false);
  DataManager::SetBackGroundImg(DataBaseManager::Ins().GetBgImage(DataManager::Id()));
  chat_->SetBackGroundImg(DataManager::BackGroundImg());
  auto banner = [this] {
    if (services_.showBannerSpace) services_.showBannerSpace();
  };
  engine::Invoke(this, std::move(banner), 0);
}

// ---- tabs -------------------------------------------------------------------------

void GameUIComponent::SwitchTabView(TabUIType switchTargetId) {
  if (!interactable) return;
  vantor::media::SoundManager::Click();
  if (switchTargetId == currentSelectedTabUI) return;
  // The direction of the slide: a tab further right comes in from the right. Going from index 0 to
  // 2 with a width of 1000, d is -1, so the new tab starts at +1000; halfway the old one is at
  // -500 and the new one at +500.
  const float d = static_cast<int>(switchTargetId) > static_cast<int>(currentSelectedTabUI) ? -1.0f : 1.0f;
  tabButtons_[static_cast<size_t>(currentSelectedTabUI)]->SetInteractable(true);
  tabButtons_[static_cast<size_t>(switchTargetId)]->SetInteractable(false);
  const int titleString = TitleStringOf(switchTargetId);
  titleBarString_ = titleString < 0 ? std::string() : Manager::StringTable().Lang(titleString).content;
  if (titleBarText) titleBarText->SetText(titleBarString_);

  // The earlier slide must be completed, not just stopped, before the next tab appears. When the
  // player goes from A to B and straight back, A's pending OnComponentDisappears has to run before
  // A's OnComponentAppears below, or it would switch off the tab just returned to.
  if (engine::tween::Tween* running = _tabUISwitchingSequence.Get()) running->Kill(true);
  TabUIComponent* from = Tab(currentSelectedTabUI);
  TabUIComponent* to = Tab(switchTargetId);
  engine::Node* fromNode = tabNodes_[static_cast<size_t>(currentSelectedTabUI)];
  engine::Node* toNode = tabNodes_[static_cast<size_t>(switchTargetId)];
  const float width = tabStrip_->Transform().Size().x;
  fromNode->Transform().SetAnchoredPositionX(0);
  to->OnComponentAppears();
  toNode->SetActive(true);
  // Placed outside the strip before the first step, so the new tab does not show up at its old
  // position.
  toNode->Transform().SetAnchoredPositionX(-width * d);
  // The callbacks hold node handles, because InstallTab can destroy a tab's node while the slide
  // still runs.
  auto step = [fromNode = fromNode->GetHandle(), toNode = toNode->GetHandle(), width, d](float t) {
    if (engine::Node* n = fromNode.Get()) n->Transform().SetAnchoredPositionX(width * d * t);
    if (engine::Node* n = toNode.Get()) n->Transform().SetAnchoredPositionX(-width * d * (1 - t));
  };
  // Getter and setter need one common value that outlives this function, hence the shared pointer.
  auto progress = std::make_shared<float>(0.0f);
  auto get = [progress] { return *progress; };
  auto set = [progress, step](float t) {
    *progress = t;
    step(t);
  };
  auto done = [step, from, fromNode = fromNode->GetHandle()] {
    step(1);
    // from is a plain pointer; the handle of its node tells whether the tab still exists before it
    // is called.
    if (fromNode.Get()) from->OnComponentDisappears();
  };
  engine::tween::Tween& slide = engine::tween::To(std::move(get), std::move(set), 1.0f, shell::ShellLayout::kTabSlideSeconds);
  slide.SetEase(engine::tween::Ease::OutCubic).SetMotion(engine::tween::MotionKind::Movement).SetLink(HandleId());
  slide.OnComplete(std::move(done));
  _tabUISwitchingSequence = slide.GetHandle();
  // Changes at once and not when the slide ends, so the back key, the keyboard and the play button
  // already follow the new tab during the slide.
  currentSelectedTabUI = switchTargetId;
}

void GameUIComponent::OnFocusChanged(bool focused) {
  // Losing the focus is treated as leaving the current tab, and regaining it as coming back: a
  // panel opened over the chat pauses it, and closing the panel resumes it unless the player has
  // scrolled away.
  m_focused = focused;
  TabUIComponent* tab = Tab(currentSelectedTabUI);
  if (!tab) return;
  if (focused) {
    tab->OnComponentAppears();
  } else {
    tab->OnComponentDisappears();
  }
}

// ---- the chat's buttons -------------------------------------------------------------

void GameUIComponent::OnPlayBtnClick() {
  if (!m_focused || currentSelectedTabUI != TabUIType::Chat || !interactable) return;
  chat_->Play_Pause_Toggle(true);
}

void GameUIComponent::OnPauseBtnClick() {
  if (!m_focused || currentSelectedTabUI != TabUIType::Chat || !chat_->IsRunningOn()) return;
  // Pausing by button takes the same path as leaving the tab, so there is only one way in which
  // the chat is paused.
  chat_->OnComponentDisappears();
}

void GameUIComponent::SetPlayPauseBtn(bool onPlayBtn) {
  // LateUpdate calls this every frame, so each node is compared first and SetActive runs only on a
  // change. With onPlayBtn true the play button shows and the pause button is hidden.
  if (m_PlayBtn->GetNode().ActiveSelf() != onPlayBtn) m_PlayBtn->GetNode().SetActive(onPlayBtn);
  if (m_PauseBtn->GetNode().ActiveSelf() == onPlayBtn) m_PauseBtn->GetNode().SetActive(!onPlayBtn);
}

void GameUIComponent::SetPlayPauseBtnEnable(bool flag) {
  playPauseEnabled_ = flag;
  m_PlayBtn->SetInteractable(flag);
  m_PauseBtn->SetInteractable(flag);
}

void GameUIComponent::LateUpdate() {
  // The buttons are derived from the chat's state each frame, so code that starts or pauses the
  // chat need not update them.
  if (!chat_) return;
  const bool onChat = currentSelectedTabUI == TabUIType::Chat;
  if (m_PlayPauseBtnRoot->ActiveSelf() != onChat) m_PlayPauseBtnRoot->SetActive(onChat);
  SetPlayPauseBtn(!chat_->IsRunningOn());
}

// ---- the back key and the exit window -----------------------------------------------

void GameUIComponent::OnEscClick() {
  using vantor::UIExtension::PopupMessageUtility;
  if (PopupMessageUtility* popups = PopupMessageUtility::Get(); popups && popups->Close()) {
    // The popup just closed may have been the exit window, whose own buttons then never ran to
    // clear the flag.
    exitWindowOpen_ = false;
    return;
  }
  // During a fade, a restart or a story scene the back key closes popups and nothing else.
  if (!IsShown() || !interactable) return;
  if (auto* fades = vantor::util::TransitionComponent::Find(); fades && fades->Fade().IsFading()) return;
  if (storySceneShowing && storySceneShowing()) return;
  if (!m_focused) {
    // Without focus the key goes to the first open panel that takes it. If none does, the press
    // still ends here and changes no tab.
    for (GamePanel* panel : panels_) {
      if (panel->IsOpen() && panel->OnEscClick()) return;
    }
    return;
  }
  if (currentSelectedTabUI == TabUIType::Chat) {
    auto* notifications = vantor::util::NotificationUtility::Ins();
    // One press does one thing: it closes a running notification, else pauses a running chat, else
    // asks to leave. With no notification, a running chat thus needs two presses to reach the exit
    // question.
    if (notifications && notifications->IsRunning()) {
      notifications->Close();
    } else if (chat_->IsRunningOn()) {
      OnPauseBtnClick();
    } else {
      ShowExitWindow();
    }
    return;
  }
  for (GamePanel* panel : detailPanels_) {
    // These panels are asked without an IsOpen test, so a closed detail panel must answer false,
    // or the key would never lead back to the chat.
    if (panel->OnEscClick()) return;
  }
  SwitchTabView(TabUIType::Chat);
}

void GameUIComponent::ShowExitWindow() {
  using vantor::UIExtension::PopupMessageUtility;
  PopupMessageUtility* popups = PopupMessageUtility::Get();
  vantor::UIExtension::PopupMessage* message =
      popups ? popups->CreateMessage(PopupMessageUtility::MessageType::TwoButton) : nullptr;
  if (!message) return;
  const Manager::StringTable strings;
  // The buttons use a handle, so a message that has gone by the time of the press is skipped while
  // the flag is still cleared.
  const engine::ComponentHandle<vantor::UIExtension::PopupMessage> handle(message);
  auto yes = [this, handle] {
    if (auto* m = handle.Get()) m->Dispose();
    exitWindowOpen_ = false;
    if (services_.quit) services_.quit();
  };
  auto no = [this, handle] {
    if (auto* m = handle.Get()) m->Dispose();
    exitWindowOpen_ = false;
  };
  message->SetupElement(strings.Lang(Define::EXIT_GAME_TXT).content, strings.Lang(Define::BTN_TXT_YES).content,
                        std::move(yes), strings.Lang(Define::BTN_TXT_NO).content, std::move(no), {});
  exitWindowOpen_ = true;
}

bool GameUIComponent::OnKey(engine::Key key) {
  if (!IsShown() || !interactable || !m_focused || currentSelectedTabUI != TabUIType::Chat) return false;
  // Keys must not reach the chat behind a visible popup; returning false leaves the key unused.
  if (vantor::UIExtension::PopupMessageUtility* popups = vantor::UIExtension::PopupMessageUtility::Get();
      popups && popups->CurrentPopup() && popups->CurrentPopup()->IsShowing())
    return false;
  if (storySceneShowing && storySceneShowing()) return false;
  if (key == engine::Key::Space || key == engine::Key::Enter) {
    chat_->OnPointerClick(engine::Time::unscaledTime(), false);
    return true;
  }
  // Digits 1 to 4 become the indexes 0 to 3; any other key gives -1 and is not taken.
  const int k = key == engine::Key::Digit1 ? 0 : key == engine::Key::Digit2 ? 1 : key == engine::Key::Digit3 ? 2
              : key == engine::Key::Digit4 ? 3 : -1;
  if (k < 0 || !chatView_) return false;
  // The choice buttons shown, top first.
  std::vector<engine::ui::Button*> buttons;
  for (auto* cell : chatView_->Root().GetComponentsInChildren<SelectCell>(false)) {
    for (const auto& b : cell->buttons) {
      // A cell can hold buttons that are not shown, and counting those would shift the numbers the
      // player sees.
      if (b.button && b.button->GetNode().ActiveInHierarchy()) buttons.push_back(b.button);
    }
  }
  std::sort(buttons.begin(), buttons.end(), [](engine::ui::Button* a, engine::ui::Button* b) {
    // World y grows upwards, so the larger y comes first: with choices at 500 and 300, key 1
    // presses the one at 500. The order in which the cells are found does not matter.
    return a->Transform().WorldRect().y > b->Transform().WorldRect().y;
  });
  if (static_cast<size_t>(k) >= buttons.size()) return false;
  buttons[static_cast<size_t>(k)]->Press();
  return true;
}

// ---- safe area, panels, saving -------------------------------------------------------

void GameUIComponent::UpdateSafeAreaController(float bottomPadding) {
  // Build already puts the root safe area in the list; the search, which includes inactive nodes,
  // is for an empty list only.
  if (SafeAreaComponentList.empty()) SafeAreaComponentList = GetNode().GetComponentsInChildren<SafeAreaComponent>(true);
  for (SafeAreaComponent* area : SafeAreaComponentList) area->UpdateLayout(bottomPadding);
}

void GameUIComponent::ChatOverViewPanelClose() {
  if (closeStoryScenes) closeStoryScenes();
}

void GameUIComponent::SaveOnLeave() {
  // autoSaveEnabled is off while a cloud download replaces the save files, so losing focus or
  // quitting at that moment cannot overwrite them. Initialize turns it on again at the next entry.
  if (!IsShown() || !autoSaveEnabled || !DataManager::enableSaveGameData()) return;
  if (auto status = DataManager::TryToSaveUserGameData(&chat_->SaveChatDataList()); !status.Ok())
    engine::Log::Warning("The progress could not be saved: ", status.ErrorMessage());
}

void GameUIComponent::OnAppFocusLost() {
  if (!IsShown()) return;
  SaveOnLeave();
  // Pausing does not depend on the save: a chat left alone must not play on unseen.
  if (m_focused && currentSelectedTabUI == TabUIType::Chat && chat_->IsRunningOn()) chat_->OnComponentDisappears();
}

void GameUIComponent::OnAppQuit() { SaveOnLeave(); }

// ---- the chat's host ------------------------------------------------------------------

void GameUIComponent::OnTicketsSpent(bool bounce) {
  // The title bar is built with an empty slot for this button, so it may be absent.
  if (m_storeButton) m_storeButton->UpdateUI(bounce);
}

void GameUIComponent::OpenStore() {
  if (services_.openStore) services_.openStore();
}

void GameUIComponent::NextChapterStart() {
  if (services_.nextChapterStart) services_.nextChapterStart();
}

// Without a service the answer is false, so the caller can tell that no restart took place.
bool GameUIComponent::ResetChatDataPoc(int id) { return services_.resetChatDataPoc && services_.resetChatDataPoc(id); }

}  // namespace vantor::ui
