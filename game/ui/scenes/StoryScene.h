#pragma once
// The base of the full-screen story scenes of the game screen (the end screen, the interlude, the
// death screen, the ending credits, the prologue). A scene covers the screen, takes taps only
// while `interactable` is set, and clears it before its tap action runs, so a double tap (two in
// one frame, or one in the next) runs the action once. Initialize (every entry to the game screen)
// hides it at anchored position (0, 0) and drops whatever it was waiting for.
//
// Ownership: the scene's nodes belong to the parent it was built under (the game screen's panel
// root); the component lives on its root node.
#include <functional>
#include <string>

#include "engine/resource/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ui/shell/GamePanel.h"

namespace vantor::ui {

class StoryScene : public GamePanel {
 public:
  float delayToEnableInteraction = 1.0f;
  bool interactable = false;

  void Initialize(GameUIComponent& game) override;
  void Close() override;
  // The tap on the scene: ignored unless shown and interactable; clears interactable, then acts.
  void OnTap();
  bool Interactable() const { return interactable; }

  // Finds a picture by name (the game's atlases); set once by the builder.
  using SpriteLookup = std::function<engine::SpritePtr(const std::string&)>;
  void SetSpriteLookup(SpriteLookup lookup) { sprites_ = std::move(lookup); }

  void OnDestroy() override;

 protected:
  // Whether a tap anywhere on the scene is its action (false: only its buttons act).
  virtual bool TapAnywhere() const { return true; }
  // What a tap does once accepted.
  virtual void OnTapAction() {}
  // Shows the scene above its siblings.
  void Open();
  // After delayToEnableInteraction seconds: interactable, and the prompt (if any) shows.
  void EnableAfterDelay(engine::ui::Text* prompt);
  // fn, run only while this scene still exists (fades and ads call back later).
  template <class F>
  std::function<void()> Guarded(F fn) {
    const engine::ComponentHandle<StoryScene> self(this);
    return [self, fn = std::move(fn)]() mutable {
      if (self.Get()) fn();
    };
  }
  // The sprite of a SourceList record's picture, or null.
  engine::SpritePtr SourcePicture(int sourceNumber) const;

  // Builders: a stretched dark backing that takes the taps; a text across the scene at y.
  static engine::Node& BuildRoot(engine::Node& parent, const std::string& name);
  static engine::ui::Text& AddText(engine::Node& parent, const char* name, float y, float height, float size,
                                   engine::Color color);

  SpriteLookup sprites_;
};

// A picture of w x h fitted into width w' keeps its proportion.
inline float HeightForWidth(const engine::Sprite& sprite, float width) {
  return sprite.width > 0 ? width * static_cast<float>(sprite.height) / static_cast<float>(sprite.width) : 0.0f;
}

}  // namespace vantor::ui
