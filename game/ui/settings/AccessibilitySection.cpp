/*
 * Builds the accessibility block of the settings and keeps its buttons in step with the options
 * object. A press goes from the button's listener to PressTextSize or PressSwitch, which writes to
 * the options and then calls Refresh. Refresh reads the values back and repaints the buttons, so
 * what is shown comes from the options and not from the press. SetCaptions fetches the language
 * strings again and can be called whenever they change.
 */
#include "game/ui/settings/AccessibilitySection.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/node/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/StringTable.h"
#include "game/ui/Button.h"
#include "game/ui/settings/AccessibilityTexts.h"
#include "game/ui/settings/SettingsLayout.h"
#include "game/ui/shell/ShellWidgets.h"

namespace vantor::ui {

namespace {

namespace text = settings::text;
using Options = Manager::AccessibilityOptions;

const engine::Color kCaption{255, 255, 255, 255};
const engine::Color kHeading{255, 236, 150, 255};
const engine::Color kOff{60, 66, 86, 255};
const engine::Color kOn{92, 120, 220, 255};
const engine::Color kChosen{255, 236, 150, 255};
const engine::Color kChosenInk{30, 34, 48, 255};

// Indexed by text size step; the numbers serve the button captions and the node names, while the
// options are given the step.
constexpr int kPercents[Options::TEXT_SIZE_STEPS] = {85, 100, 125, 150};

std::string Lang(int number) { return Manager::StringTable().Lang(number).content; }

using settings::PlaceTop;

engine::ui::Text& Caption(engine::Node& root, const std::string& name, float y, float fontSize, engine::Color ink) {
  engine::Node& node = root.CreateChild(name);
  PlaceTop(node, -110, y, {640, 100});
  return shell::Label(node, fontSize, ink, engine::text::TextAlignment::MiddleLeft);
}

// Returns the button and hands its label out through the last parameter, so the caller can change
// the text later. The label covers the button and therefore ignores pointer events.
vantor::UIExtension::Button& LabelledButton(engine::Node& root, const std::string& name, float x, float y,
                                            engine::Vec2 size, engine::ui::Text*& label) {
  auto& button = shell::IconButton(root, name, "", kOff, {0, 0});
  PlaceTop(button.GetNode(), x, y, size);
  engine::Node& labelNode = button.GetNode().CreateChild("Text");
  labelNode.Transform().SetStretch();
  label = &shell::Label(labelNode, 40, kCaption);
  label->SetRaycastTarget(false);
  button.text = label;
  return button;
}

// The backing's colour in every state of the button (pressed: a little lighter).
void Paint(vantor::UIExtension::Button& button, engine::Color backing) {
  // The button's own state colours are changed along with the image; if just the image were
  // painted, the next press or disable would bring the former colour back.
  button.colorOnNormal = backing;
  button.colorOnDisabled = backing;
  auto lift = [](uint8_t c) { return static_cast<uint8_t>(std::min(255, c + 40)); };
  // Adds 40 to each colour channel and stops at 255: the off colour 60, 66, 86 becomes 100, 106,
  // 126, while a channel of 236 becomes 255 and does not wrap round. Alpha is kept.
  button.colorOnPressed = {lift(backing.r), lift(backing.g), lift(backing.b), backing.a};
  if (auto* image = button.GetNode().GetComponent<engine::ui::Image>()) {
    engine::tween::Kill(*image);  // a release under way would end at the colour before the press
    image->SetColor(backing);
  }
}

// The name is used for the switch's node and, with "Caption" added, for its caption's node. Text
// size has no switch and falls through to the plain name.
const char* SwitchName(AccessibilitySection::Option option) {
  switch (option) {
    case AccessibilitySection::Option::ReadingMode: return "ReadingModeSwitch";
    case AccessibilitySection::Option::ReducedMotion: return "ReducedMotionSwitch";
    case AccessibilitySection::Option::ReadAloud: return "ReadAloudSwitch";
    case AccessibilitySection::Option::HighContrast: return "HighContrastSwitch";
    case AccessibilitySection::Option::Captions: return "CaptionsSwitch";
    case AccessibilitySection::Option::TextSize: break;
  }
  return "Switch";
}

}  // namespace

AccessibilitySection& AccessibilitySection::Build(engine::Node& parent, float top, Options& options) {
  engine::Node& root = parent.CreateChild("AccessibilitySection");
  root.Transform().SetAnchors({0, 1}, {1, 1});
  root.Transform().SetPivot({0.5f, 1});
  // top is a distance down from the parent's upper edge, hence the minus sign.
  root.Transform().SetAnchoredPosition({0, -top});
  root.Transform().SetSizeDelta({0, kHeight});
  auto& section = root.AddComponent<AccessibilitySection>();
  // Kept as a pointer and read on each refresh and press, so the options must outlive the section.
  section.options_ = &options;
  // The listeners hold this handle instead of a raw pointer; a press arriving after the section is
  // gone does nothing.
  const engine::ComponentHandle<AccessibilitySection> self(&section);

  section.titleText_ = &Caption(root, "AccessibilityTitle", 60, 60, kHeading);
  // Caption has just placed the title in the narrower caption column; this second placement
  // overrides it.
  PlaceTop(section.titleText_->GetNode(), 0, 60, {860, 100});  // the heading takes the whole width
  section.textSizeText_ = &Caption(root, "TextSizeCaption", 180, 52, kCaption);
  for (int step = 0; step < Options::TEXT_SIZE_STEPS; ++step) {
    // The steps 0 to 3 land at -330, -110, 110 and 330; with buttons 200 wide this leaves gaps of
    // 20.
    const float x = -330.0f + 220.0f * static_cast<float>(step);
    auto& button = LabelledButton(root, "TextSize" + std::to_string(kPercents[step]), x, 290, {200, 110},
                                  section.stepTexts_[static_cast<size_t>(step)]);
    button.OnClick().AddListener([self, step] {
      if (AccessibilitySection* s = self.Get()) s->PressTextSize(step);
    });
    section.stepButtons_[static_cast<size_t>(step)] = &button;
  }
  // The order of this table is the order of the rows on screen. It must hold kSwitchCount entries,
  // since row k fills switches_[k].
  const std::array<std::pair<Option, int>, kSwitchCount> rows = {{{Option::ReadingMode, text::READING_MODE},
                                                                  {Option::ReducedMotion, text::REDUCED_MOTION},
                                                                  {Option::ReadAloud, text::READ_ALOUD},
                                                                  {Option::HighContrast, text::HIGH_CONTRAST},
                                                                  {Option::Captions, text::SOUND_CAPTIONS}}};
  for (size_t k = 0; k < rows.size(); ++k) {
    // Rows are 130 apart: 440, 570, 700, 830 and 960. A further row also needs room within
    // kHeight.
    const float y = 440.0f + 130.0f * static_cast<float>(k);
    Switch& row = section.switches_[k];
    row.option = rows[k].first;
    row.caption = rows[k].second;
    row.captionText = &Caption(root, std::string(SwitchName(row.option)) + "Caption", y, 48, kCaption);
    row.button = &LabelledButton(root, SwitchName(row.option), 330, y, {200, 100}, row.stateText);
    // Copied so that the listener carries the option itself and not a reference to the row.
    const Option option = row.option;
    row.button->OnClick().AddListener([self, option] {
      if (AccessibilitySection* s = self.Get()) s->PressSwitch(option);
    });
  }
  section.SetCaptions();
  section.Refresh();
  return section;
}

// Needs the nodes that Build creates. The closing Refresh is required because the on and off words
// on the switches are language strings too.
void AccessibilitySection::SetCaptions() {
  titleText_->SetText(Lang(text::ACCESSIBILITY));
  textSizeText_->SetText(Lang(text::TEXT_SIZE));
  for (size_t step = 0; step < stepTexts_.size(); ++step) {
    // The language string supplies the percent format and the number is inserted, so a translation
    // can place the sign its own way.
    stepTexts_[step]->SetText(engine::Format(Lang(text::PERCENT), kPercents[step]));
  }
  for (Switch& row : switches_) row.captionText->SetText(Lang(row.caption));
  Refresh();
}

bool AccessibilitySection::IsOn(Option option) const {
  switch (option) {
    case Option::ReadingMode: return options_->ReadingMode();
    case Option::ReducedMotion: return options_->ReducedMotion();
    case Option::ReadAloud: return options_->ReadAloud();
    case Option::HighContrast: return options_->HighContrast();
    case Option::Captions: return options_->Captions();
    case Option::TextSize: break;
  }
  // Text size is a step and not a switch, so it reports false.
  return false;
}

// Takes the current values from the options, so a change made elsewhere appears at the next call.
// A step outside the button range would leave no size button highlighted.
void AccessibilitySection::Refresh() {
  shownStep_ = options_->TextSizeStep();
  for (size_t step = 0; step < stepButtons_.size(); ++step) {
    const bool chosen = static_cast<int>(step) == shownStep_;
    Paint(*stepButtons_[step], chosen ? kChosen : kOff);
    // The chosen button has a light backing, so its text turns dark to stay readable.
    stepTexts_[step]->SetColor(chosen ? kChosenInk : kCaption);
  }
  for (Switch& row : switches_) {
    const bool on = IsOn(row.option);
    Paint(*row.button, on ? kOn : kOff);
    row.stateText->SetText(Lang(on ? text::OPTION_ON : text::OPTION_OFF));
  }
}

void AccessibilitySection::PressTextSize(int step) {
  options_->SetTextSizeStep(step);
  Refresh();
}

void AccessibilitySection::PressSwitch(Option option) {
  // The new value is the opposite of what the options hold now, not of what the switch displays.
  const bool on = !IsOn(option);
  switch (option) {
    case Option::ReadingMode: options_->SetReadingMode(on); break;
    case Option::ReducedMotion: options_->SetReducedMotion(on); break;
    case Option::ReadAloud: options_->SetReadAloud(on); break;
    case Option::HighContrast: options_->SetHighContrast(on); break;
    case Option::Captions: options_->SetCaptions(on); break;
    case Option::TextSize: break;
  }
  Refresh();
}

// The result points into the section's own rows and is valid as long as the section is; an option
// without a row, such as text size, gives null.
const AccessibilitySection::Switch* AccessibilitySection::Find(Option option) const {
  for (const Switch& row : switches_) {
    if (row.option == option) return &row;
  }
  return nullptr;
}

// Reads the label as displayed, so the answer is as recent as the last Refresh; without a row it
// is empty.
std::string AccessibilitySection::SwitchLabel(Option option) const {
  const Switch* row = Find(option);
  return row ? row->stateText->GetText() : std::string();
}

// Likewise taken from the label, in the language of the last SetCaptions.
std::string AccessibilitySection::SwitchCaption(Option option) const {
  const Switch* row = Find(option);
  return row ? row->captionText->GetText() : std::string();
}

}  // namespace vantor::ui
