#include "game/ui/shell/ShellPlaceholders.h"

#include "engine/ui/Image.h"
#include "game/localisation/StringTable.h"
#include "game/ui/shell/GameUIComponent.h"
#include "game/ui/shell/ShellWidgets.h"

namespace vantor::ui {

namespace {
constexpr const char* kComingSoon = "Coming soon";
const engine::Color kBackdrop{24, 28, 40, 255};
const engine::Color kTitle{255, 255, 255, 255};
const engine::Color kBody{170, 178, 196, 255};
}  // namespace

PlaceholderTab& PlaceholderTab::Build(engine::Node& parent, int titleString) {
  engine::Node& root = parent.CreateChild("Placeholder");
  root.Transform().SetStretch();
  root.AddComponent<engine::ui::Image>().SetColor(kBackdrop);
  engine::Node& title = root.CreateChild("Title");
  shell::Place(title, {0.5f, 0.5f}, {0, 120}, {900, 140});
  engine::Node& body = root.CreateChild("Body");
  shell::Place(body, {0.5f, 0.5f}, {0, -40}, {900, 120});
  shell::Label(body, 52, kBody).SetText(kComingSoon);
  // The component sits on the tab node itself, with the visuals in a child; AddAction relies on
  // this when it looks up "Placeholder" from its own node.
  auto& tab = parent.AddComponent<PlaceholderTab>();
  tab.title_ = &shell::Label(title, 72, kTitle);
  tab.titleString_ = titleString;
  return tab;
}

// Needs a tab made by Build, since the lookup result is dereferenced unchecked.
void PlaceholderTab::AddAction(const std::string& name, const std::string& label, std::function<void()> onClick) {
  engine::Node& content = *GetNode().Find("Placeholder");
  auto& button = shell::IconButton(content, name, "", {92, 120, 220, 255}, {0, 0});
  shell::Place(button.GetNode(), {0.5f, 0.5f}, {0, -260}, {520, 140});
  engine::Node& text = button.GetNode().CreateChild("Label");
  text.Transform().SetStretch();
  shell::Label(text, 52, kTitle).SetText(label);
  button.OnClick().AddListener(std::move(onClick));
}

// Looks the title up again on each call, so a later entry can show a changed string.
void PlaceholderTab::Initialize() {
  if (title_) title_->SetText(Manager::StringTable().Lang(titleString_).content);
}

PlaceholderPanel& PlaceholderPanel::Build(engine::Node& parent, const std::string& name, const std::string& title) {
  engine::Node& root = parent.CreateChild(name);
  root.Transform().SetStretch();
  // The backdrop takes every tap, so nothing behind the panel reacts while it shows.
  root.AddComponent<engine::ui::Image>().SetColor(kBackdrop);
  engine::Node& heading = root.CreateChild("Title");
  shell::Place(heading, {0.5f, 0.5f}, {0, 200}, {900, 140});
  shell::Label(heading, 80, kTitle).SetText(title);
  engine::Node& body = root.CreateChild("Body");
  shell::Place(body, {0.5f, 0.5f}, {0, 40}, {900, 120});
  shell::Label(body, 52, kBody).SetText(kComingSoon);
  auto& close = shell::IconButton(root, "CloseButton", "UI/ic_close", {92, 120, 220, 255}, {72, 72});
  shell::Place(close.GetNode(), {0.5f, 0.5f}, {0, -220}, {160, 160});
  auto& panel = root.AddComponent<PlaceholderPanel>();
  // The listener holds a handle instead of a raw pointer, so a click does nothing once the handle
  // no longer yields the panel.
  auto onClose = [handle = engine::ComponentHandle<PlaceholderPanel>(&panel)] {
    if (PlaceholderPanel* p = handle.Get()) p->Close();
  };
  close.OnClick().AddListener(std::move(onClose));
  root.SetActive(false);
  return panel;
}

// Hides the node directly instead of through Close, so entering the screen sends no focus change.
void PlaceholderPanel::Initialize(GameUIComponent& game) {
  game_ = &game;
  GetNode().SetActive(false);
}

void PlaceholderPanel::Open() {
  // A repeated Open stops here, so the game screen hears of lost focus once per opening; Close
  // mirrors this.
  if (IsOpen()) return;
  GetNode().SetActive(true);
  if (game_) game_->OnFocusChanged(false);
}

void PlaceholderPanel::Close() {
  if (!IsOpen()) return;
  GetNode().SetActive(false);
  if (game_) game_->OnFocusChanged(true);
}

// Returns true only if this call closed the panel; false leaves the key for others.
bool PlaceholderPanel::OnEscClick() {
  if (!IsOpen()) return false;
  Close();
  return true;
}

}  // namespace vantor::ui
