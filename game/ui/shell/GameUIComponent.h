#pragma once
// The game screen: the chat tab and four other tabs side by side, the title bar with the store
// and settings buttons, the tab bar, the chat's play and pause buttons, and the overlay panels
// (store, settings, story scenes, detail panels). It is the chat's host (ChatHost) and routes
// the back key, saves on focus loss and quit, and keeps itself inside the safe area.
//
// Ownership: Build() makes the screen's nodes under a parent and the component on its root; the
// node tree owns the tabs and panels, the component owns the chat interpreter and its view.
// Tabs and panels are found by their stable node names ("Achievement" ... "Timeline" for the
// tab buttons, "StoreButton", "SettingsButton", "PlayButton", "PauseButton").
//
// Life cycle: Build once per run (hidden); InitChatUI() on every entry (from the title, after a
// chapter change or restart, after the death screen) shows it and runs Initialize() of every tab
// and panel again.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node/Component.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/tween/Tween.h"
#include "game/story/ChatHost.h"
#include "game/ui/shell/GamePanel.h"
#include "game/ui/shell/ScreenContext.h"
#include "game/ui/shell/TabUIComponent.h"
#include "game/ui/shell/TabUIType.h"

namespace engine::ui { class Text; }
namespace vantor::UIExtension { class Button; }

namespace vantor::ui {

class ChatUIComponent;
class ChatView;
class SafeAreaComponent;

// The store button of the game screen: it shows the ticket balance; ani bounces it (tickets
// were just spent).
class IStoreButton {
 public:
  virtual ~IStoreButton() = default;
  virtual void UpdateUI(bool ani) = 0;
};

class GameUIComponent : public engine::Component, public ChatHost {
 public:
  // What the game screen asks of the app around it (the app's root sets these once).
  struct Services {
    std::function<void()> openStore;           // the ticket store (from the store button, a shortage)
    std::function<void()> openSettings;        // the settings screen
    std::function<void()> nextChapterStart;    // load the current chat id's chapter and re-enter
    std::function<bool(int)> resetChatDataPoc;  // restart the story at a chat id
    std::function<void()> quit;                // end the application (the exit window's Yes)
    std::function<void()> showBannerSpace;     // after entry: reserve the advertising banner's space
  };

  // Builds the screen, hidden, as a stretched child of parent.
  static GameUIComponent& Build(engine::Node& parent, const ScreenContext& context);
  // The live game screen; throws std::logic_error when there is none.
  static GameUIComponent& Get();
  static GameUIComponent* Find();

  ~GameUIComponent() override;

  void SetServices(Services services) { services_ = std::move(services); }

  // ---- the screens and panels it holds (set by the builder and the app's root) ----
  ChatUIComponent* chatUIComponent = nullptr;
  ChatView* chatView() { return chatView_.get(); }
  // A tab's component (the chat tab's is the adapter over chatUIComponent).
  TabUIComponent* Tab(TabUIType type) const { return tabs_[static_cast<size_t>(type)]; }
  // Puts a real screen in place of a tab's placeholder: build gets a fresh full-size tab node
  // (the old one is destroyed) and returns the tab component it made there. Not for the chat.
  void InstallTab(TabUIType type, const std::function<TabUIComponent&(engine::Node& tabNode)>& build);
  // The title bar's place for the store button (right), filled by whoever builds the store.
  engine::Node& StoreButtonSlot() const { return *storeSlot_; }
  // The node panels are built under (drawn above the tabs, below popups).
  engine::Node& PanelRoot() const { return *panelRoot_; }
  // Registers a panel: Initialize on every entry, listed as open by the scripted player. The
  // order of registration is the order the back key offers itself to the detail panels.
  void AddPanel(GamePanel& panel, bool detailPanel);
  const std::vector<GamePanel*>& Panels() const { return panels_; }
  IStoreButton* m_storeButton = nullptr;  // none until a store button is placed

  // ---- the Parts' operations ----
  void InitChatUI();
  void Initialize();
  void SwitchTabView(TabUIType switchTargetId);
  void OnFocusChanged(bool focused);
  void OnPlayBtnClick();
  void OnPauseBtnClick();
  void SetPlayPauseBtn(bool onPlayBtn);
  void OnEscClick();
  void UpdateSafeAreaController(float bottomPadding);
  void ChatOverViewPanelClose();

  // The story scenes as the shell sees them (set by whoever builds them): whether one shows (the
  // back key then only closes popups), and closing them all.
  std::function<bool()> storySceneShowing;
  std::function<void()> closeStoryScenes;

  // A key on the game screen: Space or Enter taps the chat (hurries the message, or continues in
  // reading mode), 1 to 4 press the choice shown at that position; only on the chat tab with the
  // focus, like a tap. True when the chat took the key.
  bool OnKey(engine::Key key);

  // Saves the progress and the chat list when autosave allows it and the screen is shown.
  void SaveOnLeave();
  void OnAppFocusLost();
  void OnAppQuit();

  TabUIType currentSelectedTabUI = TabUIType::Chat;
  bool m_focused = true;
  // Off while a restart or a cloud load rewrites the save files; on again at every entry.
  bool autoSaveEnabled = true;
  bool IsShown() const;
  bool IsExitWindowOpen() const { return exitWindowOpen_; }
  bool IsSwitching() const;
  // The title bar's text as shown.
  const std::string& TitleBarText() const;

  // ChatHost
  void SetPlayPauseBtnEnable(bool flag) override;
  bool PlayPauseBtnEnabled() const { return playPauseEnabled_; }
  void OnTicketsSpent(bool bounce) override;
  void OpenStore() override;
  void NextChapterStart() override;
  bool ResetChatDataPoc(int id) override;

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void BuildChat(engine::Node& tabNode, const ScreenContext& context);
  void ShowExitWindow();

  Services services_;
  std::unique_ptr<ChatUIComponent> chat_;
  std::unique_ptr<ChatView> chatView_;
  std::array<TabUIComponent*, 5> tabs_{};
  std::array<engine::Node*, 5> tabNodes_{};
  std::array<vantor::UIExtension::Button*, 5> tabButtons_{};
  engine::Node* tabStrip_ = nullptr;
  engine::Node* panelRoot_ = nullptr;
  engine::Node* storeSlot_ = nullptr;
  engine::Node* m_PlayPauseBtnRoot = nullptr;
  vantor::UIExtension::Button* m_PlayBtn = nullptr;
  vantor::UIExtension::Button* m_PauseBtn = nullptr;
  engine::ui::Text* titleBarText = nullptr;
  std::string titleBarString_;
  std::vector<GamePanel*> panels_;
  std::vector<GamePanel*> detailPanels_;
  std::vector<SafeAreaComponent*> SafeAreaComponentList;
  engine::tween::TweenHandle _tabUISwitchingSequence;
  bool playPauseEnabled_ = true;
  bool exitWindowOpen_ = false;
  bool initialized_ = false;
  GameUIComponent* previous_ = nullptr;
};

}  // namespace vantor::ui
