#pragma once
// The settings screen: music, effect and chat-speed sliders, the language drop-down (a change
// goes back to the title and reloads everything in the new language), the cloud save and load
// buttons, the credits and support buttons, the comfort options (AccessibilitySection) and the
// version text, in a body that scrolls below the title. It drops in from above the
// game screen and slides back up; while it shows, the game screen has no focus.
//
// Ownership: Build() makes the panel's nodes (hidden) under the game screen's panel root and the
// component on its root; the node tree owns both. The app's root sets the hooks once.
//
// States: Hidden -> MovingIn (input off) -> Shown (input on) -> MovingOut (input off) -> Hidden.
// Show while moving out turns back from where the panel is; Close while moving in likewise; Show
// when open and Close when hidden do nothing.
#include <functional>
#include <string>

#include "engine/tween/Tween.h"
#include "game/localisation/Languages.h"
#include "game/ui/settings/PopupTicket.h"
#include "game/ui/shell/GamePanel.h"
#include "game/ui/shell/ScreenContext.h"

namespace engine::ui {
class CanvasGroup;
class Dropdown;
class ScrollRect;
class Slider;
class Text;
}  // namespace engine::ui

namespace vantor::ui {

class AccessibilitySection;

class SettingUIComponent : public GamePanel {
 public:
  enum class State { Hidden, MovingIn, Shown, MovingOut };
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr const char* kProductName = "Velm";

  static SettingUIComponent& Build(engine::Node& parent, const ScreenContext& context);

  // Set by the app's root: the credits panel, and the return to the title that reloads the game
  // (the language change and the cloud load leave the game screen through it).
  std::function<void()> openCredits;
  std::function<void()> returnToTitle;

  // GamePanel
  void Initialize(GameUIComponent& game) override;
  bool OnEscClick() override;
  void Close() override;
  bool IsOpen() const override { return state_ == State::MovingIn || state_ == State::Shown; }

  void Show();
  State CurrentState() const { return state_; }

  void ApplyBackgroundMusicVolume(float value);
  void ApplyEffectSoundVolume(float value);
  void ApplyChatAppearingSpeed(float value);
  void OnLanguageDropBoxChanged(int index);
  void DoOkChangeLanguage();
  void DoCancelChangeLanguage();
  void SaveGameData();
  void LoadGameData();
  void DoOnCompleteLoadGameData();
  // Back to the title to reload everything, the banner space given up first.
  void SetDoneAndReStart();
  void OpenCredits();
  void OpenSupportMail();

  // What is shown (for the tests and the scripted player).
  engine::ui::Slider& MusicSlider() const { return *backgroundMusicVolumeSlider; }
  engine::ui::Slider& EffectSlider() const { return *effectSoundVolumeSlider; }
  engine::ui::Slider& SpeedSlider() const { return *chatAppearingSpeedSlider; }
  engine::ui::Dropdown& LanguageDropdown() const { return *languageDropdown; }
  AccessibilitySection& Accessibility() const { return *accessibility_; }
  // The scrolled body below the title.
  engine::ui::ScrollRect& Scroll() const { return *scroll_; }
  std::string MusicLabel() const;
  std::string EffectLabel() const;
  std::string SpeedLabel() const;
  std::string VersionText() const;
  bool LanguageConfirmationShowing() const { return _changeLanguageMessageBox.Get() != nullptr; }

  void OnDestroy() override;

 private:
  void SlideTo(float y, State moving, State done);
  float HiddenY() const;
  void ShowCurrentLanguage();
  void SetCaptions();

  GameUIComponent* _gameUIComponent = nullptr;
  engine::Engine* engine_ = nullptr;
  engine::ui::CanvasGroup* graphicRaycaster = nullptr;
  engine::ui::Text* titleText = nullptr;
  engine::ui::Text* backgroundMusicVolumeText = nullptr;
  engine::ui::Slider* backgroundMusicVolumeSlider = nullptr;
  engine::ui::Text* backgroundMusicCurrentVolumeText = nullptr;
  engine::ui::Text* effectSoundVolumeText = nullptr;
  engine::ui::Slider* effectSoundVolumeSlider = nullptr;
  engine::ui::Text* effectSoundCurrentVolumeText = nullptr;
  engine::ui::Text* chatAppearingSpeedText = nullptr;
  engine::ui::Slider* chatAppearingSpeedSlider = nullptr;
  engine::ui::Text* chatScrollCurrentSpeedText = nullptr;
  engine::ui::Text* languageText = nullptr;
  engine::ui::Dropdown* languageDropdown = nullptr;
  engine::ui::Text* cloudSaveText = nullptr;
  engine::ui::Text* cloudLoadText = nullptr;
  engine::ui::Text* creditText = nullptr;
  engine::ui::Text* supportText = nullptr;
  engine::ui::Text* versionInfoText = nullptr;
  AccessibilitySection* accessibility_ = nullptr;
  engine::ui::ScrollRect* scroll_ = nullptr;
  vantor::data::Languages _selectedLanguage = vantor::data::Languages::ENG;
  settings::PopupTicket _changeLanguageMessageBox;
  bool languageConfirmed_ = false;
  State state_ = State::Hidden;
  engine::tween::TweenHandle slide_;
};

}  // namespace vantor::ui
