/*
 * Holds what the character rows share: the link to their list, set by Initialize(), and the click,
 * which passes the row's own copy of the record to the list's profile panel.
 */
#include "game/ui/collections/CharacterInfoCellView.h"

#include "game/ui/Button.h"
#include "game/ui/collections/CharacterInfoUIComponent.h"
#include "game/ui/collections/CharacterListUIComponent.h"
#include "game/ui/collections/CollectionWidgets.h"

namespace vantor::ui {

void CharacterInfoCellView::Initialize(CharacterListUIComponent& owner) {
  owner_ = &owner;
  RefreshFont(owner.Context(), GetNode(), appliedFont_);
}

void CharacterInfoCellView::ShowCharacterInfo() {
  if (!owner_) return;
  UIExtension::Button::PlayClickSound();
  if (CharacterInfoUIComponent* panel = owner_->InfoPanel()) panel->Show(character);
}

}  // namespace vantor::ui
