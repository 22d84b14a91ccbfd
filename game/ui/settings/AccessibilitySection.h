#pragma once
// The settings screen's "Accessibility" section: the four text sizes (85%, 100%, 125%, 150%)
// as a row of buttons, and a switch for each of reading mode, reduced motion, read aloud, high
// contrast and sound captions. A press stores the option at once (Manager::AccessibilityOptions),
// and whatever listens to the options follows; the section shows the stored values whenever the
// settings screen opens.
//
// Ownership: Build() makes the section's nodes under the parent given and the component on the
// section's root; the node tree owns both. The options outlive the screen.
#include <array>
#include <string>

#include "engine/node/Component.h"
#include "game/progress/AccessibilityOptions.h"

namespace engine {
class Node;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace vantor::UIExtension {
class Button;
}

namespace vantor::ui {

class AccessibilitySection : public engine::Component {
 public:
  using Option = Manager::AccessibilityOptions::Option;
  static constexpr int kSwitchCount = 5;
  // The height the section takes, in canvas units.
  static constexpr float kHeight = 1040;

  // Builds the section with its top edge top units below the top of parent (a top-anchored
  // content of the settings screen, 1080 wide).
  static AccessibilitySection& Build(engine::Node& parent, float top, Manager::AccessibilityOptions& options);

  // The labels in the current language.
  void SetCaptions();
  // Shows the stored values.
  void Refresh();

  // What a press does (for the tests and the scripted player, as the buttons do).
  void PressTextSize(int step);
  void PressSwitch(Option option);

  // What is shown.
  int ShownTextSizeStep() const { return shownStep_; }
  std::string SwitchLabel(Option option) const;
  std::string SwitchCaption(Option option) const;

 private:
  struct Switch {
    Option option;
    int caption;  // its language string
    engine::ui::Text* captionText = nullptr;
    engine::ui::Text* stateText = nullptr;
    vantor::UIExtension::Button* button = nullptr;
  };
  const Switch* Find(Option option) const;
  bool IsOn(Option option) const;

  Manager::AccessibilityOptions* options_ = nullptr;
  engine::ui::Text* titleText_ = nullptr;
  engine::ui::Text* textSizeText_ = nullptr;
  std::array<vantor::UIExtension::Button*, Manager::AccessibilityOptions::TEXT_SIZE_STEPS> stepButtons_{};
  std::array<engine::ui::Text*, Manager::AccessibilityOptions::TEXT_SIZE_STEPS> stepTexts_{};
  std::array<Switch, kSwitchCount> switches_{};
  int shownStep_ = -1;
};

}  // namespace vantor::ui
