/*
 * Shows a full-screen panel with the ticket balance and passes the focus between it and the game
 * screen. Build makes the panel hidden, Initialize connects the game screen, and Show and Close
 * then toggle the node. The node's active flag is the open state, and both methods check it so
 * that each focus loss is matched by one return.
 */
#include "game/ui/store/StorePlaceholderPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/DataManager.h"
#include "game/ui/Button.h"
#include "game/ui/shell/GameUIComponent.h"

namespace vantor::UIExtension {

namespace {

StorePlaceholderPanel* current = nullptr;

engine::ui::Text& Label(engine::Node& n, float fontSize, engine::Color colour) {
  return engine::ui::AddLabel(n, fontSize, colour);
}

// Positions are measured from the parent's centre with y upwards: the title at 300 is above the
// middle, the close button at -300 below it.
void Place(engine::Node& n, float y, engine::Vec2 size) {
  engine::RectTransform& t = n.Transform();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetPivot({0.5f, 0.5f});
  t.SetAnchoredPosition({0, y});
  t.SetSizeDelta(size);
}

}  // namespace

StorePlaceholderPanel* StorePlaceholderPanel::Get() { return current; }

StorePlaceholderPanel& StorePlaceholderPanel::Build(engine::Node& parent) {
  engine::Node& root = parent.CreateChild("StorePlaceholderPanel");
  root.Transform().SetStretch();
  // The backdrop takes every tap, so nothing behind the panel reacts while it shows.
  root.AddComponent<engine::ui::Image>().SetColor({24, 28, 40, 255});
  engine::Node& title = root.CreateChild("Title");
  Place(title, 300, {900, 160});
  Label(title, 96, {255, 255, 255, 255}).SetText("Store");
  engine::Node& balance = root.CreateChild("Balance");
  Place(balance, 60, {900, 120});
  engine::Node& close = root.CreateChild("CloseButton");
  Place(close, -300, {480, 150});
  close.AddComponent<engine::ui::Image>().SetColor({92, 120, 220, 255});
  auto& button = close.AddComponent<Button>();
  engine::Node& closeText = close.CreateChild("Text");
  closeText.Transform().SetStretch();
  Label(closeText, 56, {255, 255, 255, 255}).SetText("Close");
  auto& panel = root.AddComponent<StorePlaceholderPanel>();
  // From here on the node has to be looked up as "StoreUIComponent", not by the name it was
  // created with.
  root.SetName("StoreUIComponent");
  panel.balanceLabel_ = &Label(balance, 64, {255, 236, 150, 255});
  auto onClose = [handle = engine::ComponentHandle<StorePlaceholderPanel>(&panel)] {
    if (StorePlaceholderPanel* p = handle.Get()) p->Close();
  };
  button.OnClick().AddListener(std::move(onClose));
  current = &panel;
  root.SetActive(false);
  return panel;
}

StorePlaceholderPanel::~StorePlaceholderPanel() {
  // Destroying an older panel must not clear the pointer to a newer one.
  if (current == this) current = nullptr;
}

void StorePlaceholderPanel::Show() {
  balance_ = "Tickets: " + std::to_string(vantor::util::DataManager::GetTicketAmount());
  if (balanceLabel_) balanceLabel_->SetText(balance_);
  // A second Show() still refreshes the balance above but stops here, so the game screen is not
  // told twice that it lost the focus.
  if (IsShowing()) return;
  GetNode().SetActive(true);
  if (game_) game_->OnFocusChanged(false);
}

void StorePlaceholderPanel::Close() {
  if (!IsShowing()) return;
  GetNode().SetActive(false);
  if (game_) game_->OnFocusChanged(true);
}

void StorePlaceholderPanel::Initialize(vantor::ui::GameUIComponent& game) {
  game_ = &game;
  // Hides the node directly: going through Close() would report a focus change to a game screen
  // that is just being set up.
  GetNode().SetActive(false);
}

bool StorePlaceholderPanel::OnEscClick() {
  // False leaves the back key to others; true means it was used up here.
  if (!IsShowing()) return false;
  Close();
  return true;
}

bool StorePlaceholderPanel::IsShowing() const { return GetNode().ActiveSelf(); }

}  // namespace vantor::UIExtension
