#pragma once
// The title screen, which is also the loading screen. States: loading (Initialize: the icon
// turns, "Loading" runs, the message lines are hidden, taps are ignored) -> ready
// (OnInitializeComplete: the prompt and the music line shown, the icon breathes, a tap starts
// the game) -> leaving (after the tap) -> hidden. Ready() shows the message lines without
// accepting taps (the way back to the title, until the progress is reloaded).
//
// Ownership: Build() makes its nodes under the parent given; the tap goes to onTap, set by the
// scene flow, at most once per ready state.
#include <functional>
#include <string>

#include "engine/node/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "game/scene/title/LoadingText.h"
#include "game/scene/title/SandGlass.h"

namespace vantor::ui::Title {

class LoadingUIComponent : public engine::Component, public engine::ui::IPointerClickHandler {
 public:
  enum class State { Loading, Ready, Returning, Leaving };

  static constexpr const char* kTitlePicture = "Images/title_01";
  static constexpr const char* kTitleMusic = "bgm_intro";
  // The two message lines across this width: the prompt (one line) and the music line (two).
  static constexpr float kMessageWidth = 960;
  static constexpr float kPromptFontSize = 60;
  static constexpr float kMessageFontSize = 38;

  // Builds the title, hidden, as a stretched child of parent.
  static LoadingUIComponent& Build(engine::Node& parent);
  // The live title screen; throws std::logic_error when there is none.
  static LoadingUIComponent& Get();
  static LoadingUIComponent* Find();
  ~LoadingUIComponent() override;

  engine::ui::Image* titleImage = nullptr;
  engine::ui::Text* loadingDescText = nullptr;
  engine::ui::Text* continueText = nullptr;
  SandGlass* loadingIcon = nullptr;
  LoadingText* loadingText = nullptr;

  // The tap that starts the game (the scene flow's). Runs once per ready state.
  std::function<void()> onTap;

  // The title picture, once the atlases are loaded; sized to cover the screen.
  void SetTitlePicture(engine::SpritePtr picture);
  void Initialize();
  void OnInitializeComplete();
  void Ready();
  bool Interactable() const { return _interactable; }
  State CurrentState() const { return state_; }

  // The picture's size covering a rectangle with its aspect kept (width / height = aspect).
  static engine::Vec2 CoverSize(engine::Vec2 rect, float aspect);

  void Start() override;
  void OnPointerClick(engine::ui::PointerEventData& event) override;

 private:
  void ShowMessageLines(bool on);
  void FitTitlePicture();

  bool _interactable = false;
  bool started_ = false;
  State state_ = State::Loading;
  LoadingUIComponent* previous_ = nullptr;
};

}  // namespace vantor::ui::Title
