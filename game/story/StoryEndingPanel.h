#pragma once
// A plain stand-in for the story scenes: one full-screen panel that shows an ending's picture and
// text, the dream interlude or the death, and returns on a tap. An ending or a death takes taps
// only after delayToEnableInteraction (a player tapping through the chat does not skip it), then
// shows the continue prompt; the interlude and the picture variant take them at once. On the
// tap, a route ending restarts the story at its reset id, a dream ending starts the next
// chapter, the interlude resumes the chat and a death restarts at the death's reset id.
//
// An ending or a death removes the chat's cells from the list view (the conversation behind it
// is over); a death also empties the chat's list in memory, as it did in the save, so a save
// made while the death shows cannot bring the conversation back.
//
// Ownership: its nodes belong to the parent given. It registers nothing itself; the game screen
// sets it as the chat host's endUIComponent, dream2UIComponent and deathSceneMove.
#include <functional>
#include <string>

#include "engine/node/Node.h"
#include "engine/resource/Sprite.h"
#include "game/story/StorySceneHandOver.h"

struct End;

namespace vantor::ui {

class ChatUIComponent;

class StoryEndingPanel : public IEndUIComponent, public IDream2UIComponent, public IDeathSceneMove {
 public:
  StoryEndingPanel(engine::Node& parent, ChatUIComponent& chat);
  ~StoryEndingPanel() override;

  float delayToEnableInteraction = 1.0f;

  // Finds the ending's picture by name (the game's atlases); null: no picture is shown.
  using SpriteLookup = std::function<engine::SpritePtr(const std::string&)>;
  void SetSpriteLookup(SpriteLookup lookup) { sprites_ = std::move(lookup); }

  void Show(int id, int _type, std::function<void(int)> _callback) override;
  void MoveToDeathScene(int myValue) override;
  // The tap on the panel.
  void OnTap();

  bool IsShowing() const;
  bool Interactable() const { return interactable_; }
  int ShownType() const { return m_type; }
  engine::Node& Panel() { return *panel_; }

  // The type a death is shown as.
  static constexpr int kDeathType = kDeathScene;

 private:
  // After a dream ending: the interstitial, then the next chapter.
  static void ContinueToNextChapter();
  // Shows the panel; taps count at once or after the delay.
  void Open(int id, int type, const std::string& title, const std::string& subtitle, const ::End* end,
            float pictureWidth, bool interactableAtOnce);

  ChatUIComponent& chat_;
  SpriteLookup sprites_;
  bool interactable_ = false;
  engine::Node* panel_ = nullptr;
  int m_value = 0;
  int m_type = 0;
  std::function<void(int)> onComplete;
};

}  // namespace vantor::ui
