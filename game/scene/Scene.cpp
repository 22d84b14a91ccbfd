/*
 * Moves between the screens by chaining callbacks on the scene fades: screens change while it is
 * dark, and moving_ stays true until the closing fade-in ends. Entering the game takes two calls,
 * since the dark callback only starts the chapter load through a hook;
 * EndMoveTitleSceneToGameScene or FadeBackIn must follow to uncover the screen. Init has to
 * succeed before any move, because several callbacks use the screens unchecked.
 */
#include "game/scene/Scene.h"

#include "engine/core/Log.h"
#include "game/scene/TransitionComponent.h"
#include "game/scene/title/LoadingUIComponent.h"
#include "game/story/ChatUIComponent.h"
#include "game/ui/shell/GameUIComponent.h"

namespace Manager {

using vantor::util::TransitionComponent;

bool Scene::Init(engine::Node& canvasRoot) {
  engine::Node* main = canvasRoot.CompareTag("MainCanvas") ? &canvasRoot : canvasRoot.FindWithTag("MainCanvas");
  if (!main) {
    engine::Log::Error("Scene: no root tagged MainCanvas");
    return false;
  }
  // The argument true includes inactive nodes; the title's Build leaves its root inactive, so the
  // search would otherwise miss it.
  _titleScene = main->GetComponentInChildren<vantor::ui::Title::LoadingUIComponent>(true);
  _gameScene = main->GetComponentInChildren<vantor::ui::GameUIComponent>(true);
  if (!_titleScene) engine::Log::Error("Scene: No gameObject found that LoadingUIComponent is attached");
  if (!_gameScene) engine::Log::Error("Scene: No gameObject found that GameUIComponent is attached");
  return _titleScene && _gameScene;
}

void Scene::StopChatAndLock() {
  if (!_gameScene) return;
  _gameScene->interactable = false;
  if (_gameScene->chatUIComponent) _gameScene->chatUIComponent->StopChat();
}

void Scene::BeginMoveTitleSceneToGameScene() {
  moving_ = true;
  // Kept in a member because the chapter load lies between the two halves of the move; the fade-in
  // reads it to tell the entered hook where the player came from.
  fromTitle_ = true;
  auto dark = [this] {
    if (hooks_.nextChapterStart) hooks_.nextChapterStart();
  };
  TransitionComponent::Get().SceneFadeOut(std::move(dark));
}

void Scene::InitChatUI() {
  if (_titleScene) _titleScene->GetNode().SetActive(false);
  _gameScene->InitChatUI();
  // The game screen stays still under the fade-in: taps count once it is visible.
  _gameScene->interactable = false;
}

void Scene::EndMoveTitleSceneToGameScene() {
  moving_ = true;
  auto visible = [this] {
    moving_ = false;
    // Both flags are reset before the hooks run, so a hook that starts another move does not have
    // its new state overwritten on return.
    const bool fromTitle = fromTitle_;
    fromTitle_ = false;
    _gameScene->interactable = true;
    if (hooks_.entered) hooks_.entered(fromTitle);
    if (hooks_.readyBanner) hooks_.readyBanner();
  };
  TransitionComponent::Get().SceneFadeIn(std::move(visible));
}

// After whenDark the screen is still dark, moving_ still true and the game screen locked; the
// caller must end the move with one of the fade-ins.
void Scene::FadeOutThen(std::function<void()> whenDark) {
  moving_ = true;
  StopChatAndLock();
  TransitionComponent::Get().SceneFadeOut(std::move(whenDark));
}

void Scene::FadeBackIn() {
  moving_ = true;
  auto visible = [this] {
    moving_ = false;
    // When the chapter failed to load from the title, the game screen is not shown and stays
    // locked.
    if (_gameScene && _gameScene->IsShown()) _gameScene->interactable = true;
    if (hooks_.entered) hooks_.entered(false);
  };
  TransitionComponent::Get().SceneFadeIn(std::move(visible));
}

void Scene::MoveToTitleSceneForChangeLanguage() {
  moving_ = true;
  StopChatAndLock();
  auto dark = [this] {
    // Fonts and screens change while nothing can be seen. Ready() shows the title with taps off,
    // and the reload waits until the fade-in has ended.
    if (hooks_.changeAllFonts) hooks_.changeAllFonts();
    _gameScene->GetNode().SetActive(false);
    _titleScene->GetNode().SetActive(true);
    _titleScene->Ready();
    auto visible = [this] {
      moving_ = false;
      if (hooks_.setCompleteAndReStart) hooks_.setCompleteAndReStart();
    };
    TransitionComponent::Get().SceneFadeIn(std::move(visible));
  };
  TransitionComponent::Get().SceneFadeOut(std::move(dark));
}

void Scene::MoveToDeathScene(int myValue) {
  moving_ = true;
  StopChatAndLock();
  // myValue is captured by copy because the callback runs after this call has returned. The game
  // screen stays locked here; the way back through MoveDeathToGameScene and the chapter load
  // unlocks it.
  auto dark = [this, myValue] {
    if (deathScene_) deathScene_->InitUI(myValue);
    auto visible = [this] {
      moving_ = false;
      if (deathScene_) deathScene_->LazyInitUI();
    };
    TransitionComponent::Get().SceneFadeIn(std::move(visible));
  };
  TransitionComponent::Get().SceneFadeOut(std::move(dark));
}

void Scene::MoveDeathToGameScene() {
  // Through the chapter loader, whose completion fades in.
  FadeOutThen([this] {
    if (hooks_.nextChapterStart) hooks_.nextChapterStart();
  });
}

}  // namespace Manager
