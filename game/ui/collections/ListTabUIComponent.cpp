/*
 * Saves and restores a list's scroll position as its tab hides and shows, putting a reload off
 * through reloadPending_ while the list's node is inactive.
 */
#include "game/ui/collections/ListTabUIComponent.h"

namespace vantor::ui {

void ListTabUIComponent::OnComponentAppears() {
  TabUIComponent::OnComponentAppears();
  RefreshRows();
  Reload();
}

void ListTabUIComponent::OnComponentDisappears() {
  // With a reload still pending the list has not been put at the kept position yet, so reading it
  // here would overwrite the saved value.
  if (scroller && !reloadPending_) savedScrollPosition = scroller->NormalizedScrollPosition();
  reloadPending_ = false;
  TabUIComponent::OnComponentDisappears();
}

void ListTabUIComponent::Reload() {
  if (!scroller) return;
  if (!scroller->GetNode().ActiveInHierarchy()) {
    reloadPending_ = true;
    return;
  }
  reloadPending_ = false;
  scroller->ReloadData(savedScrollPosition);
}

void ListTabUIComponent::LateUpdate() {
  if (reloadPending_) Reload();
}

void ListTabUIComponent::ResetList() {
  savedScrollPosition = 0;
  reloadPending_ = false;
  if (scroller && scroller->GetNode().ActiveInHierarchy()) scroller->ReloadData(0);
  GetNode().SetActive(false);
}

void ListTabUIComponent::OnDestroy() {
  if (scroller && scroller->DataSource() == this) scroller->SetDataSource(nullptr);
}

}  // namespace vantor::ui
