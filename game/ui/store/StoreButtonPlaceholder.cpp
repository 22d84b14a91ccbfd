/*
 * Builds a tappable ticket picture with the balance beside it and rewrites that number on each
 * UpdateUI. The count is read from DataManager each time and not kept here.
 */
#include "game/ui/store/StoreButtonPlaceholder.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/progress/DataManager.h"
#include "game/ui/SkinPicture.h"
#include "game/ui/shell/ShellWidgets.h"

namespace vantor::UIExtension {

StoreButtonPlaceholder& StoreButtonPlaceholder::Build(engine::Node& parent, std::function<void()> onClick) {
  auto& button = vantor::ui::shell::IconButton(parent, "StoreButton", "", {46, 52, 74, 255}, {0, 0});
  engine::Node& node = button.GetNode();
  node.Transform().SetStretch();
  engine::Node& icon = node.CreateChild("Icon");
  vantor::ui::shell::Place(icon, {0, 0.5f}, {16, 0}, {84, 84});
  SkinPicture(icon, "UI/ic_ticket", {255, 255, 255, 255}, {255, 214, 120, 255}).SetPreserveAspect(true);
  engine::Node& amount = node.CreateChild("Balance");
  amount.Transform().SetAnchors({0, 0}, {1, 1});
  // Narrower by 116 units and shifted right, which leaves the left side to the picture.
  amount.Transform().SetSizeDelta({-116, 0});
  amount.Transform().SetAnchoredPosition({50, 0});
  auto& store = node.AddComponent<StoreButtonPlaceholder>();
  store.balance_ = &vantor::ui::shell::Label(amount, 52, {255, 236, 150, 255});
  button.OnClick().AddListener(std::move(onClick));
  // Has to follow the assignment of balance_: an earlier refresh finds no label and does nothing.
  store.UpdateUI(false);
  return store;
}

// Takes the flag for the interface but has no animation, so the number changes at once either way.
void StoreButtonPlaceholder::UpdateUI(bool /*ani*/) {
  if (balance_) balance_->SetText(std::to_string(vantor::util::DataManager::GetTicketAmount()));
}

}  // namespace vantor::UIExtension
