/*
 * Builds the settings screen as a node tree and runs it: sliding in and out, storing changes, and
 * starting the language, cloud and mail actions. Build leaves the panel inactive, and Initialize
 * must then hand it the game screen, since Show does nothing without one. Show fills the controls
 * from the values in DataManager, and the slider listeners write changes back at once. A language
 * change waits for a popup and a successful save, then leaves for the title through the same step
 * as a completed cloud load. Callbacks look the panel up through handles, so they do nothing once
 * it is gone.
 */
#include "game/ui/settings/SettingUIComponent.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/config/Define.h"
#include "game/config/VersionInfo.h"
#include "game/localisation/LanguageManager.h"
#include "game/localisation/StringTable.h"
#include "game/media/SoundManager.h"
#include "game/plugins/Util.h"
#include "game/progress/DataManager.h"
#include "game/progress/OptionSetting.h"
#include "game/startup/Core.h"
#include "game/story/ChatUIComponent.h"
#include "game/ui/Button.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/ui/settings/AccessibilitySection.h"
#include "game/ui/settings/CloudSaveTexts.h"
#include "game/ui/settings/FeedbackMail.h"
#include "game/ui/settings/SettingValues.h"
#include "game/ui/settings/SettingsLayout.h"
#include "game/ui/settings/UserGameDataStorage.h"
#include "game/ui/shell/GameUIComponent.h"
#include "game/ui/shell/ShellWidgets.h"

namespace vantor::ui {

namespace {

using vantor::global::Define;
using vantor::util::DataManager;
namespace text = settings::text;

const engine::Color kBackdrop{24, 28, 40, 255};
const engine::Color kCaption{255, 255, 255, 255};
const engine::Color kValue{255, 236, 150, 255};
const engine::Color kTrack{60, 66, 86, 255};
const engine::Color kFill{92, 120, 220, 255};
const engine::Color kHandle{235, 238, 245, 255};
const engine::Color kButton{92, 120, 220, 255};
const engine::Color kQuiet{170, 178, 196, 255};

// The title and the close button stay; below them the body scrolls.
constexpr float kBodyTop = 260;
constexpr float kAccessibilityTop = 1290;  // below the credits and support buttons
// This comes to 1290 + 1040 + 320 = 2650 units. The version line is placed at 1290 + 1040 + 60 =
// 2390, which leaves 260 units below that position. Both follow AccessibilitySection::kHeight when
// it changes.
constexpr float kBodyHeight = kAccessibilityTop + AccessibilitySection::kHeight + 320;  // the version clear of a banner

std::string Lang(int number) { return Manager::StringTable().Lang(number).content; }

using settings::PlaceTop;

// Taking x as the middle of the box, the caption spans -430 to 210 and the value made by ValueText
// 230 to 430, so the two share a row without touching and line up with the ends of the 860-unit
// slider below them.
engine::ui::Text& Caption(engine::Node& root, const char* name, float y) {
  engine::Node& node = root.CreateChild(name);
  PlaceTop(node, -110, y, {640, 90});
  return shell::Label(node, 52, kCaption, engine::text::TextAlignment::MiddleLeft);
}

engine::ui::Text& ValueText(engine::Node& root, const char* name, float y) {
  engine::Node& node = root.CreateChild(name);
  PlaceTop(node, 330, y, {200, 90});
  return shell::Label(node, 52, kValue, engine::text::TextAlignment::MiddleRight);
}

// Makes the fill and the handle first, hands them to the slider and then sets the range. Build
// attaches the listeners after this returns, so setting the range cannot write to the stored
// options.
engine::ui::Slider& MakeSlider(engine::Node& root, const char* name, float y, float min, float max) {
  engine::Node& node = root.CreateChild(name);
  PlaceTop(node, 0, y, {860, 70});
  node.AddComponent<engine::ui::Image>().SetColor(kTrack);
  engine::Node& fill = node.CreateChild("Fill");
  auto& fillImage = fill.AddComponent<engine::ui::Image>();
  fillImage.SetColor(kFill);
  // The fill and the handle lie over the track. Left out of raycasts, they let a touch on them
  // reach the track's node, which carries the slider.
  fillImage.SetRaycastTarget(false);
  engine::Node& handle = node.CreateChild("Handle");
  handle.Transform().SetPivot({0.5f, 0.5f});
  handle.Transform().SetSizeDelta({56, 40});
  auto& handleImage = handle.AddComponent<engine::ui::Image>();
  handleImage.SetColor(kHandle);
  handleImage.SetRaycastTarget(false);
  auto& slider = node.AddComponent<engine::ui::Slider>();
  slider.SetFillRect(&fill);
  slider.SetHandleRect(&handle);
  slider.SetRange(min, max);
  return slider;
}

// A button with a text label; returns the label.
engine::ui::Text& TextButton(engine::Node& root, const char* name, float x, float y, engine::Vec2 size,
                             std::function<void()> onClick) {
  auto& button = shell::IconButton(root, name, "", kButton, {0, 0});
  PlaceTop(button.GetNode(), x, y, size);
  engine::Node& label = button.GetNode().CreateChild("Text");
  label.Transform().SetStretch();
  auto& shown = shell::Label(label, 40, kCaption);
  // The label is stretched over the whole button; as a raycast target it would stand between the
  // tap and the button's own node.
  shown.SetRaycastTarget(false);
  button.OnClick().AddListener(std::move(onClick));
  return shown;
}

}  // namespace

// Makes the tree once and returns the panel, which its root node owns. The member pointers set
// here point into that tree, and SetCaptions and Show use them without a null check, so a control
// removed here must be removed there too.
SettingUIComponent& SettingUIComponent::Build(engine::Node& parent, const ScreenContext& context) {
  engine::Node& root = parent.CreateChild("SettingUIComponent");
  root.Transform().SetStretch();
  // The backdrop takes every tap, so nothing behind the panel reacts while it shows.
  root.AddComponent<engine::ui::Image>().SetColor(kBackdrop);
  auto& panel = root.AddComponent<SettingUIComponent>();
  panel.engine_ = &context.engine;
  // Despite the member's name this is a CanvasGroup. SlideTo turns its interactable flag off while
  // the panel moves and on again when it is fully shown.
  panel.graphicRaycaster = &root.AddComponent<engine::ui::CanvasGroup>();
  const engine::ComponentHandle<SettingUIComponent> self(&panel);
  // Turns a member function without arguments into a button callback. The handle is looked up at
  // each press, so a callback that outlives the panel does nothing.
  auto call = [self](void (SettingUIComponent::*step)()) {
    return [self, step] {
      if (SettingUIComponent* p = self.Get()) (p->*step)();
    };
  };

  engine::Node& title = root.CreateChild("Title");
  PlaceTop(title, 0, 150, {800, 130});
  panel.titleText = &shell::Label(title, 80, kCaption);
  auto& close = shell::IconButton(root, "CloseButton", "UI/ic_close", {0, 0, 0, 0}, {72, 72});
  PlaceTop(close.GetNode(), 440, 150, {140, 140});
  close.OnClick().AddListener(call(&SettingUIComponent::Close));

  // Below the title the screen scrolls: the sliders, the language, the buttons, the comfort
  // options and the version.
  engine::Node& viewport = root.CreateChild("Viewport");
  viewport.Transform().SetStretch();
  // With the pivot on the bottom edge, the height taken away comes off the top: a root 1920 units
  // high leaves a viewport of 1660 below the title.
  viewport.Transform().SetPivot({0.5f, 0});
  viewport.Transform().SetSizeDelta({0, -kBodyTop});
  viewport.AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0});  // takes the drags between the controls
  viewport.AddComponent<engine::ui::RectMask>();
  engine::Node& body = viewport.CreateChild("Body");
  // The body hangs from the viewport's top edge at full width. In a viewport of 1660 units, its
  // 2650 units leave 990 to scroll.
  body.Transform().SetAnchors({0, 1}, {1, 1});
  body.Transform().SetPivot({0.5f, 1});
  body.Transform().SetSizeDelta({0, kBodyHeight});
  auto& scroll = viewport.AddComponent<engine::ui::ScrollRect>();
  scroll.SetViewport(&viewport);
  scroll.SetContent(&body);
  scroll.SetVertical(true);
  scroll.SetHorizontal(false);
  scroll.SetContentHeight(kBodyHeight);
  panel.scroll_ = &scroll;

  // The slider rows repeat every 210 units: captions at 70, 280 and 490, each slider 90 below its
  // caption. The language caption keeps the same step at 700.
  panel.backgroundMusicVolumeText = &Caption(body, "MusicCaption", 70);
  panel.backgroundMusicCurrentVolumeText = &ValueText(body, "MusicValue", 70);
  panel.backgroundMusicVolumeSlider = &MakeSlider(body, "MusicSlider", 160, 0, 1);
  panel.effectSoundVolumeText = &Caption(body, "EffectCaption", 280);
  panel.effectSoundCurrentVolumeText = &ValueText(body, "EffectValue", 280);
  panel.effectSoundVolumeSlider = &MakeSlider(body, "EffectSlider", 370, 0, 1);
  panel.chatAppearingSpeedText = &Caption(body, "SpeedCaption", 490);
  panel.chatScrollCurrentSpeedText = &ValueText(body, "SpeedValue", 490);
  // This slider runs in positions for the screen, not in stored speeds. ApplyChatAppearingSpeed
  // converts a position to a speed, and Show converts it back.
  panel.chatAppearingSpeedSlider = &MakeSlider(body, "SpeedSlider", 580, Manager::OptionSetting::MIN_CHAT_APPEARING_SPEED,
                                               settings::MAX_CHAT_SCROLL_SPEED_FOR_UI);
  panel.backgroundMusicVolumeSlider->OnValueChanged().AddListener([self](float v) {
    if (SettingUIComponent* p = self.Get()) p->ApplyBackgroundMusicVolume(v);
  });
  panel.effectSoundVolumeSlider->OnValueChanged().AddListener([self](float v) {
    if (SettingUIComponent* p = self.Get()) p->ApplyEffectSoundVolume(v);
  });
  panel.chatAppearingSpeedSlider->OnValueChanged().AddListener([self](float v) {
    if (SettingUIComponent* p = self.Get()) p->ApplyChatAppearingSpeed(v);
  });

  panel.languageText = &Caption(body, "LanguageCaption", 700);
  engine::Node& dropdownNode = body.CreateChild("LanguageDropdown");
  PlaceTop(dropdownNode, 0, 800, {860, 110});
  dropdownNode.AddComponent<engine::ui::Image>().SetColor({250, 250, 252, 255});
  engine::Node& dropdownCaption = dropdownNode.CreateChild("Caption");
  dropdownCaption.Transform().SetStretch();
  auto& dropdownText = shell::Label(dropdownCaption, 48, {30, 34, 48, 255});
  dropdownText.SetRaycastTarget(false);
  panel.languageDropdown = &dropdownNode.AddComponent<engine::ui::Dropdown>();
  engine::ui::DropdownStyle style;
  style.itemText.fontSize = 44;
  style.itemText.color = {30, 34, 48, 255};
  panel.languageDropdown->SetStyle(style);
  panel.languageDropdown->SetCaptionText(&dropdownText);
  panel.languageDropdown->OnValueChanged().AddListener([self](int index) {
    if (SettingUIComponent* p = self.Get()) p->OnLanguageDropBoxChanged(index);
  });

  panel.cloudSaveText = &TextButton(body, "CloudSaveButton", -220, 990, {420, 130}, call(&SettingUIComponent::SaveGameData));
  panel.cloudLoadText = &TextButton(body, "CloudLoadButton", 220, 990, {420, 130}, call(&SettingUIComponent::LoadGameData));
  panel.creditText = &TextButton(body, "CreditButton", -220, 1160, {420, 130}, call(&SettingUIComponent::OpenCredits));
  panel.supportText = &TextButton(body, "SupportButton", 220, 1160, {420, 130}, call(&SettingUIComponent::OpenSupportMail));

  // The comfort options, then the version at the end of the body.
  panel.accessibility_ = &AccessibilitySection::Build(body, kAccessibilityTop, Core::System().Accessibility);
  engine::Node& version = body.CreateChild("VersionText");
  PlaceTop(version, 0, kAccessibilityTop + AccessibilitySection::kHeight + 60, {800, 80});
  panel.versionInfoText = &shell::Label(version, 40, kQuiet);
  // SetCaptions writes through the labels, the dropdown and accessibility_, so it has to come
  // after the last of them is made. The root then stays inactive until Show.
  panel.SetCaptions();
  root.SetActive(false);
  return panel;
}

// Runs from Build and again from each Initialize, so a language changed in between is picked up.
// It also refills the dropdown but selects nothing in it; Show does that, and sets the value
// labels as well.
void SettingUIComponent::SetCaptions() {
  titleText->SetText(Lang(Define::SETTING));
  backgroundMusicVolumeText->SetText(Lang(Define::BGM_MUSIC));
  effectSoundVolumeText->SetText(Lang(Define::EFFECT_SOUND));
  chatAppearingSpeedText->SetText(Lang(Define::GAME_SPEED));
  languageText->SetText(Lang(Define::LANGUAGE));
  cloudSaveText->SetText(Lang(Define::SAVE_GAME_DATA));
  cloudLoadText->SetText(Lang(Define::LOAD_GAME_DATA));
  creditText->SetText(Lang(Define::CREDIT));
  supportText->SetText(Lang(text::SEND_MAIL));
  languageDropdown->SetOptions(Manager::LanguageManager().DropListLanguageNames());
  accessibility_->SetCaptions();
  versionInfoText->SetText(VersionText());
}

// A version of "1.2.3" with the code 45 reads "v1.2.3 (45)".
std::string SettingUIComponent::VersionText() const {
  return "v" + std::string(CoreSystem::VersionInfo::version) + " (" + std::to_string(CoreSystem::VersionInfo::versionCode) + ")";
}

// Ties the panel to a game screen and puts it back to hidden, whatever it was doing. The running
// slide is killed before the state and position are set, so that it cannot go on moving the panel
// afterwards.
void SettingUIComponent::Initialize(GameUIComponent& game) {
  _gameUIComponent = &game;
  if (engine::tween::Tween* slide = slide_.Get()) slide->Kill(false);
  state_ = State::Hidden;
  // Assigning an empty ticket forgets the popup without disposing it; PopupTicket::Close would
  // dispose it.
  _changeLanguageMessageBox = {};
  languageConfirmed_ = false;
  GetNode().Transform().SetAnchoredPositionY(HiddenY());
  SetCaptions();
  GetNode().SetActive(false);
  UserGameDataStorage::Hooks hooks;
  const engine::ComponentHandle<GameUIComponent> gameHandle(&game);
  // The hooks are handed to the shared storage instance, so they look the game screen up by handle
  // at each call. The result is the address of the chat's list, not a copy, and null when the game
  // screen or its chat is gone.
  hooks.replayList = [gameHandle]() -> const std::vector<vantor::data::SavedChatData>* {
    GameUIComponent* g = gameHandle.Get();
    return g && g->chatUIComponent ? &g->chatUIComponent->SaveChatDataList() : nullptr;
  };
  // Clears both flags and stops the chat. The matching releaseGame sets the flags again but does
  // not restart the chat.
  hooks.holdGame = [gameHandle] {
    GameUIComponent* g = gameHandle.Get();
    if (!g) return;
    g->interactable = false;
    g->autoSaveEnabled = false;
    if (g->chatUIComponent) g->chatUIComponent->StopChat();
  };
  hooks.releaseGame = [gameHandle] {
    GameUIComponent* g = gameHandle.Get();
    if (!g) return;
    g->interactable = true;
    g->autoSaveEnabled = true;
  };
  UserGameDataStorage::Instance().SetHooks(std::move(hooks));
}

void SettingUIComponent::OnDestroy() {
  if (engine::tween::Tween* slide = slide_.Get()) slide->Kill(false);
  UserGameDataStorage::Instance().Abandon();
}

float SettingUIComponent::HiddenY() const {
  // Stretched over the game screen: one panel height up puts it just above the top edge.
  const float height = GetNode().Transform().Size().y;
  // A height of 0 would give the shown position, y = 0, and the panel would not leave the screen;
  // 1920 stands in for it.
  return height > 0 ? height : 1920.0f;
}

// ---- showing and hiding ---------------------------------------------------------------------

void SettingUIComponent::Show() {
  // The panel does not open while the game screen is not interactable, for example between
  // holdGame and releaseGame or during the save of a language change.
  if (!_gameUIComponent || !_gameUIComponent->interactable) return;
  if (IsOpen()) return;
  // When the state is not Hidden here, the panel is still on its way out. It then turns round from
  // where it is and keeps its scroll position, instead of jumping to the hidden position and the
  // top of the body.
  const bool wasHidden = state_ == State::Hidden;
  _gameUIComponent->OnFocusChanged(false);
  GetNode().SetActive(true);
  if (wasHidden) GetNode().Transform().SetAnchoredPositionY(HiddenY());
  // The labels come from the stored values, whether or not a slider moves.
  const float speed = DataManager::ChatAppearingSpeed();
  // Setting the sliders without notifying keeps their listeners from writing the values just read
  // back to DataManager. That is also why the labels are set by hand below.
  backgroundMusicVolumeSlider->SetValueWithoutNotify(DataManager::BackgroundMusicVolume());
  effectSoundVolumeSlider->SetValueWithoutNotify(DataManager::EffectSoundVolume());
  // The conversion has to stay the counterpart of StoredSpeedForSliderPosition, or the handle
  // would stand elsewhere on reopening than where it was left.
  chatAppearingSpeedSlider->SetValueWithoutNotify(settings::SpeedSliderPosition(speed));
  backgroundMusicCurrentVolumeText->SetText(settings::OneDecimal(DataManager::BackgroundMusicVolume()));
  effectSoundCurrentVolumeText->SetText(settings::OneDecimal(DataManager::EffectSoundVolume()));
  chatScrollCurrentSpeedText->SetText(settings::SpeedLabel(speed));
  ShowCurrentLanguage();
  accessibility_->Refresh();
  if (wasHidden) scroll_->SetScrollPosition(0);
  SlideTo(0, State::MovingIn, State::Shown);
  vantor::media::SoundManager::Click();
}

void SettingUIComponent::Close() {
  if (!IsOpen()) return;
  // The open list is folded first, so it does not stay expanded while the panel slides away.
  if (languageDropdown->IsExpanded()) languageDropdown->Hide();
  SlideTo(HiddenY(), State::MovingOut, State::Hidden);
  // Gives back the focus that Show took with OnFocusChanged(false).
  if (_gameUIComponent) _gameUIComponent->OnFocusChanged(true);
  vantor::media::SoundManager::Click();
}

// Returns whether the key was used up. With the language list open, the first press folds the list
// and a second one closes the panel; with the panel closed, the key is left to the caller.
bool SettingUIComponent::OnEscClick() {
  if (!IsOpen()) return false;
  if (languageDropdown->IsExpanded()) {
    languageDropdown->Hide();
    return true;
  }
  Close();
  return true;
}

// Moves the panel from its present position to y, with state_ at moving on the way and at done on
// arrival. The earlier slide is killed first, as two slides would pull the same node to different
// places and the older one could still set its own end state.
void SettingUIComponent::SlideTo(float y, State moving, State done) {
  if (engine::tween::Tween* slide = slide_.Get()) slide->Kill(false);
  state_ = moving;
  // Input stays off for the whole slide. Only an arrival at Shown turns it on again, so the
  // controls take no presses while moving out.
  graphicRaycaster->SetInteractable(false);
  const engine::NodeHandle node = GetNode().GetHandle();
  auto get = [node] { return node ? node->Transform().AnchoredPosition().y : 0.0f; };
  auto set = [node](float v) {
    if (node) node->Transform().SetAnchoredPositionY(v);
  };
  const engine::ComponentHandle<SettingUIComponent> self(this);
  auto finished = [self, done] {
    SettingUIComponent* p = self.Get();
    if (!p) return;
    p->state_ = done;
    if (done == State::Shown) {
      p->graphicRaycaster->SetInteractable(true);
    } else {
      // The node is switched off on arrival, not when the slide starts, so the panel stays visible
      // on its way out. Show has to activate it again before the next slide.
      p->GetNode().SetActive(false);
    }
  };
  engine::tween::Tween& tween = engine::tween::To(std::move(get), std::move(set), y, kSlideSeconds);
  // A movement: with reduced motion the panel is at once where it goes.
  tween.SetEase(engine::tween::Ease::OutCubic)
      .SetMotion(engine::tween::MotionKind::Movement)
      .SetLink(HandleId())
      .OnComplete(std::move(finished));
  slide_ = tween.GetHandle();
}

// ---- sliders ------------------------------------------------------------------------------------

void SettingUIComponent::ApplyBackgroundMusicVolume(float value) {
  // Each change during a drag is stored as it comes; there is no confirming step, and Close stores
  // nothing itself.
  DataManager::SetBackgroundMusicVolume(value);
  backgroundMusicCurrentVolumeText->SetText(settings::OneDecimal(value));
}

void SettingUIComponent::ApplyEffectSoundVolume(float value) {
  DataManager::SetEffectSoundVolume(value);
  effectSoundCurrentVolumeText->SetText(settings::OneDecimal(value));
}

// The value is a slider position. What is stored and shown is the speed converted from it, so the
// label agrees with the one Show makes from the stored speed.
void SettingUIComponent::ApplyChatAppearingSpeed(float value) {
  const float stored = settings::StoredSpeedForSliderPosition(value);
  DataManager::SetChatAppearingSpeed(stored);
  chatScrollCurrentSpeedText->SetText(settings::SpeedLabel(stored));
}

// These three return the text on the screen, not the stored value, so they can lag behind
// DataManager until the next Show.
std::string SettingUIComponent::MusicLabel() const { return backgroundMusicCurrentVolumeText->GetText(); }
std::string SettingUIComponent::EffectLabel() const { return effectSoundCurrentVolumeText->GetText(); }
std::string SettingUIComponent::SpeedLabel() const { return chatScrollCurrentSpeedText->GetText(); }

// ---- language -----------------------------------------------------------------------------------

void SettingUIComponent::ShowCurrentLanguage() {
  // The place in ENABLE_LANGUAGES serves as the dropdown index: the third entry selects index 2.
  // DropListLanguageNames must therefore keep the same order. A stored language missing from the
  // list leaves the selection as it is.
  const auto& enabled = Define::ENABLE_LANGUAGES;
  const auto current = DataManager::LanguageSetting();
  for (size_t i = 0; i < enabled.size(); ++i) {
    if (enabled[i] == current) languageDropdown->SetValueWithoutNotify(static_cast<int>(i));
  }
}

// Only notes the choice in _selectedLanguage and asks; the stored setting changes in
// DoOkChangeLanguage. Until then the dropdown shows a language that is not in effect, so the ways
// out without OK call ShowCurrentLanguage.
void SettingUIComponent::OnLanguageDropBoxChanged(int index) {
  _selectedLanguage = Manager::LanguageManager().ConvertDropListIndexToLanguage(index);
  if (_selectedLanguage == DataManager::LanguageSetting()) return;  // the language in effect
  _changeLanguageMessageBox.Close();
  auto* popups = vantor::UIExtension::PopupMessageUtility::Get();
  auto* message = popups ? popups->CreateMessage(vantor::UIExtension::PopupMessageUtility::MessageType::TwoButton) : nullptr;
  // Without a popup nobody can confirm, so the dropdown goes back to the stored language.
  if (!message) {
    ShowCurrentLanguage();
    return;
  }
  // Reset for each question: the closed callback puts the dropdown back unless OK has set this
  // flag in the meantime.
  languageConfirmed_ = false;
  _changeLanguageMessageBox = settings::PopupTicket(message);
  const engine::ComponentHandle<SettingUIComponent> self(this);
  auto ok = [self] {
    if (SettingUIComponent* p = self.Get()) p->DoOkChangeLanguage();
  };
  auto cancel = [self] {
    if (SettingUIComponent* p = self.Get()) p->DoCancelChangeLanguage();
  };
  // However the message goes without OK (its Cancel, the back key), it is a cancel.
  auto closed = [self] {
    SettingUIComponent* p = self.Get();
    if (p && !p->languageConfirmed_) p->ShowCurrentLanguage();
  };
  message->SetupElement(Lang(text::LANGUAGE_CONFIRM), Lang(text::OK), std::move(ok), Lang(text::CANCEL),
                        std::move(cancel), std::move(closed));
}

void SettingUIComponent::DoCancelChangeLanguage() {
  ShowCurrentLanguage();
  _changeLanguageMessageBox.Close();
}

// Saves first, then stores the language and returns to the title. The order matters because a
// failed save must leave the old language in effect and the game screen usable.
void SettingUIComponent::DoOkChangeLanguage() {
  if (!_gameUIComponent) return;
  // The chat stops and the screen takes no input before the save, so nothing moves past it.
  _gameUIComponent->interactable = false;
  if (_gameUIComponent->chatUIComponent) _gameUIComponent->chatUIComponent->StopChat();
  vantor::media::SoundManager::Music_Stop(1);
  const auto* list = _gameUIComponent->chatUIComponent ? &_gameUIComponent->chatUIComponent->SaveChatDataList() : nullptr;
  engine::Status saved = DataManager::TryToSaveUserGameData(list);
  // Set before the popup is closed; otherwise its closed callback would take the closing for a
  // cancel and put the old language back in the dropdown.
  languageConfirmed_ = true;
  _changeLanguageMessageBox.Close();
  if (!saved) {
    // The restart would reload the older save: stay, and say why.
    engine::Log::Error("settings: the language is not changed, the save failed: ", saved.ErrorMessage());
    languageConfirmed_ = false;
    // The setting has not been touched yet, so this shows the old language again.
    ShowCurrentLanguage();
    _gameUIComponent->interactable = true;
    if (auto* popups = vantor::UIExtension::PopupMessageUtility::Get()) {
      if (auto* message = popups->CreateMessage(vantor::UIExtension::PopupMessageUtility::MessageType::OneButton)) {
        // The callback keeps its own copy of the ticket, so OK closes just this showing even if
        // the pooled popup has been reused. The lambda is mutable because Close clears the handle
        // inside that copy.
        settings::PopupTicket ticket(message);
        message->SetupElement(UserGameDataStorage::FormatResult(text::SAVE_FAILED, saved.ErrorMessage()), Lang(text::OK),
                              [ticket]() mutable { ticket.Close(); }, {});
      }
    }
    return;
  }
  // Reached only after a successful save. Automatic saving is switched off before the new language
  // is stored and the screen is left.
  _gameUIComponent->autoSaveEnabled = false;
  DataManager::SetLanguageSetting(_selectedLanguage);
  SetDoneAndReStart();
}

// The common end of a language change and a cloud load; the data to restart with must be in place
// before the call. Without a returnToTitle callback, only the banner's space is removed.
void SettingUIComponent::SetDoneAndReStart() {
  // The title shows no banner: its space and the banner go a frame later, once the popup that
  // asked has closed; the game screen reserves them again when it is entered.
  engine::Invoke(this, [] { Utility::Util::HideBannerSpace(); }, 0);
  if (returnToTitle) returnToTitle();
}

// ---- cloud, credits, support --------------------------------------------------------------------

void SettingUIComponent::SaveGameData() { UserGameDataStorage::Save(); }

// The work continues in DoOnCompleteLoadGameData when the storage calls back. If the panel has
// been destroyed by then, the callback does nothing.
void SettingUIComponent::LoadGameData() {
  const engine::ComponentHandle<SettingUIComponent> self(this);
  UserGameDataStorage::Load([self] {
    if (SettingUIComponent* p = self.Get()) p->DoOnCompleteLoadGameData();
  });
}

// The loaded data is taken over before the return to the title, as the title leads back into the
// game from it.
void SettingUIComponent::DoOnCompleteLoadGameData() {
  DataManager::LoadGameDataFromAutoSavedGameData();
  // Back through the title, as the language change: the next tap enters at the downloaded
  // position (or the fallback of a chapter this build lacks).
  SetDoneAndReStart();
}

void SettingUIComponent::OpenCredits() {
  if (openCredits) openCredits();
}

// Needs the engine pointer set in Build, for the device facts and for opening the link. Both
// failures below are only logged; the player sees no message.
void SettingUIComponent::OpenSupportMail() {
  if (!engine_) return;
  const std::string url = settings::BuildFeedbackMailto(Define::CM_ADRESS(), kProductName,
                                                        std::string(CoreSystem::VersionInfo::version),
                                                        engine_->GetPlatform().Device());
  // BuildFeedbackMailto returns an empty string when there is no address, so this check keeps an
  // empty link from reaching OpenURL.
  if (url.empty()) {
    engine::Log::Warning("settings: no support address is set (CM_ADRESS); no mail is opened");
    return;
  }
  if (!engine_->GetPlatform().OpenURL(url)) engine::Log::Warning("settings: the mail could not be opened");
}

}  // namespace vantor::ui
