#pragma once
// The scene flow: the moves between the title screen, the game screen and the death scene,
// each hidden behind a scene fade (preset 0, one second). Every move stops the chat first and
// makes the game screen non-interactive; while its fade runs the fade owns the screen (a story
// fade asked for meanwhile does not replace it).
//
// One instance, owned by the app's root, which sets the hooks; Init finds the two screens under
// the root tagged "MainCanvas".
#include <functional>

#include "engine/node/Node.h"
#include "game/story/StorySceneHandOver.h"

namespace vantor::ui {
class GameUIComponent;
namespace Title {
class LoadingUIComponent;
}
}  // namespace vantor::ui

namespace Manager {

class Scene : public vantor::ui::IDeathSceneMove {
 public:
  struct Hooks {
    std::function<void()> nextChapterStart;       // load the current chapter (its completion calls back)
    std::function<void()> setCompleteAndReStart;  // reload the saved progress, title ready
    std::function<void()> changeAllFonts;         // the language's fonts on every text
    std::function<void()> readyBanner;            // prepare the advertising banner after entry
    std::function<void(bool fromTitle)> entered;  // the game screen is visible again
  };

  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
  // The death screen: InitUI while the screen is dark, LazyInitUI once the fade-in has ended.
  void SetDeathScene(vantor::ui::IDeathUIComponent* deathScene) { deathScene_ = deathScene; }

  // Finds the title and the game screen among the descendants of the root tagged "MainCanvas"
  // (hidden ones included). False when either is missing.
  bool Init(engine::Node& canvasRoot);

  void BeginMoveTitleSceneToGameScene();
  void EndMoveTitleSceneToGameScene();
  void InitChatUI();
  void MoveToTitleSceneForChangeLanguage();
  void MoveToDeathScene(int myValue) override;
  void MoveDeathToGameScene();
  // Fades out (stopping the chat first), then runs whenDark: the first half of a restart.
  void FadeOutThen(std::function<void()> whenDark);
  // The chapter could not be entered: fade back in on the screen that was shown.
  void FadeBackIn();

  // A scene move is under way (from its fade-out to its fade-in's end).
  bool IsMoving() const { return moving_; }
  vantor::ui::Title::LoadingUIComponent* TitleScene() const { return _titleScene; }
  vantor::ui::GameUIComponent* GameScene() const { return _gameScene; }

 private:
  void StopChatAndLock();

  Hooks hooks_;
  vantor::ui::Title::LoadingUIComponent* _titleScene = nullptr;
  vantor::ui::GameUIComponent* _gameScene = nullptr;
  vantor::ui::IDeathUIComponent* deathScene_ = nullptr;
  bool moving_ = false;
  bool fromTitle_ = false;
};

}  // namespace Manager
