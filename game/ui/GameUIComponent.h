#pragma once
// The game screen, as far as the story engine needs it: whether taps are accepted, the play and
// pause buttons' enabled state, the chat interpreter and the story scenes it hands over to.
// One instance lives with the game screen; it registers itself as Get() while it exists.
#include "game/story/StorySceneHandOver.h"

namespace vantor::ui {

class ChatUIComponent;

// The store button of the game screen: it shows the ticket balance; ani bounces it (tickets
// were just spent).
class IStoreButton {
 public:
  virtual ~IStoreButton() = default;
  virtual void UpdateUI(bool ani) = 0;
};

class GameUIComponent {
 public:
  GameUIComponent();
  ~GameUIComponent();
  GameUIComponent(const GameUIComponent&) = delete;
  GameUIComponent& operator=(const GameUIComponent&) = delete;

  // The live game screen, or null when there is none.
  static GameUIComponent* Get();

  // Taps on the chat and tab switches are ignored while false.
  bool interactable = true;
  void SetPlayPauseBtnEnable(bool enable) { playPauseBtnEnabled_ = enable; }
  bool PlayPauseBtnEnabled() const { return playPauseBtnEnabled_; }

  // Not owned; set by whoever builds the game screen.
  ChatUIComponent* chatUIComponent = nullptr;
  IEndUIComponent* endUIComponent = nullptr;
  IDream2UIComponent* dream2UIComponent = nullptr;
  IDeathSceneMove* deathSceneMove = nullptr;
  IStoreButton* m_storeButton = nullptr;  // none until the game screen has its top bar

  // An overlay screen (the store, the settings) takes the focus (false) and gives it back.
  void OnFocusChanged(bool focused) { m_focused = focused; }
  bool m_focused = true;

 private:
  bool playPauseBtnEnabled_ = true;
  GameUIComponent* previous_ = nullptr;
};

}  // namespace vantor::ui
