#pragma once
// The ending credits after a route ending: the credits text rolling up for creditAutoScrollSpeed
// seconds the first time (then marked seen), and the list of endings (the EndingList table: each
// entry's picture once its route is reached, the lock otherwise) with a restart from the
// beginning and three checkpoint restarts near the endings.
//
// The credits are skipped when they were seen before, or when story event 10 is set (a shortcut
// kept for content that sets it; the route ending has just cleared the event log, so the story
// itself cannot reach it). The event is cleared when it is used.
//
// Ownership: built under the game screen's panel root; the restarts are the app's (hooks).
#include <functional>
#include <vector>

#include "game/ui/scenes/StoryScene.h"

namespace engine::ui { class Image; }
namespace vantor::UIExtension { class Button; }

namespace vantor::ui {

class EndingCreditUIComponent : public StoryScene {
 public:
  struct Hooks {
    std::function<bool()> restartFromBeginning;        // false: nothing changed (and said so)
    std::function<bool(int checkpointId)> restartAtCheckpoint;
  };
  struct EndInfo {
    engine::ui::Image* target = nullptr;       // the ending's picture
    engine::ui::Image* lock_target = nullptr;  // the lock over it
    int routeId = 0;
    int imageCode = 0;
  };

  static EndingCreditUIComponent& Build(engine::Node& parent);
  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  float creditAutoScrollSpeed = 30.0f;  // seconds for the whole roll

  void Initialize(GameUIComponent& game) override;
  void Close() override;
  bool IsOpen() const override { return pending_ || GetNode().ActiveSelf(); }
  std::string PanelName() const override { return "EndingCreditUIComponent"; }

  void Show();
  void RestartFromBeginning();
  // index 0, 1, 2: the checkpoints 37, 38, 39; any other index does nothing.
  void GoToEndingRoute(int index);
  // The checkpoint of a button index, or 0.
  static int CheckpointOfIndex(int index);

  bool CreditsRolling() const;
  bool ListShown() const;
  const std::vector<EndInfo>& Entries() const { return info; }
  bool EntryUnlocked(size_t i) const;

 protected:
  bool TapAnywhere() const override { return false; }

 private:
  void BuildNodes();
  void CreditStep();
  void ShowEndList();
  void FillEntries();

  Hooks hooks_;
  engine::Node* scrollRect = nullptr;  // the credits' viewport
  engine::ui::Text* developerListText = nullptr;
  engine::Node* endListRectTransform = nullptr;
  engine::Node* entryRow_ = nullptr;
  engine::ui::Text* m_MainText = nullptr;
  vantor::UIExtension::Button* restartButton = nullptr;
  vantor::UIExtension::Button* checkpoint1_btn = nullptr;
  vantor::UIExtension::Button* checkpoint2_btn = nullptr;
  vantor::UIExtension::Button* checkpoint3_btn = nullptr;
  std::vector<EndInfo> info;
  engine::SpritePtr defaultContentSprite;
  bool pending_ = false;
};

}  // namespace vantor::ui
