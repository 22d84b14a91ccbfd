#pragma once
// What the three collection tabs share: a tab whose body is a list view it feeds, rebuilt each
// time the tab appears, at the scroll position it had when it was hidden.
//
// The game screen may call OnComponentAppears() before it activates the tab's node (the slide
// shows the node right after); a list that is not in the active hierarchy yet is reloaded in
// the next LateUpdate, still before that frame draws.
#include "engine/ui/ListView.h"
#include "game/ui/shell/TabUIComponent.h"

namespace vantor::ui {

class ListTabUIComponent : public TabUIComponent, public engine::ui::IListViewDataSource {
 public:
  engine::ui::ListView* scroller = nullptr;  // on a child of the tab
  float savedScrollPosition = 0;             // normalised, kept while the tab is hidden

  // Shows the tab, rebuilds the rows (RefreshRows) and reloads the list at the kept position.
  void OnComponentAppears() override;
  // Keeps the scroll position, then hides the tab.
  void OnComponentDisappears() override;

  void LateUpdate() override;
  void OnDestroy() override;

 protected:
  // Hidden, at the top, with no rows shown (every entry to the game screen).
  void ResetList();
  // Reads what the rows show (the tables' keys) just before a reload.
  virtual void RefreshRows() {}

 private:
  void Reload();
  bool reloadPending_ = false;
};

}  // namespace vantor::ui
