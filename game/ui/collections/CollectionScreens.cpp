/*
 * Builds the three collection tabs and their detail panels and wires them together. One context,
 * completed with the tab switch, goes to all six builders; the tabs are installed first, then the
 * panels are built and registered, and last each tab receives its panel. The returned struct only
 * points at the components.
 */
#include "game/ui/collections/CollectionScreens.h"

#include "game/ui/collections/AchievementInfoUI.h"
#include "game/ui/collections/AchievementUIComponent.h"
#include "game/ui/collections/CharacterInfoUIComponent.h"
#include "game/ui/collections/CharacterListUIComponent.h"
#include "game/ui/collections/HistoryDescriptionUIComponent.h"
#include "game/ui/collections/HistoryUIComponent.h"
#include "game/ui/shell/GameUIComponent.h"

namespace vantor::ui {

CollectionScreens InstallCollectionScreens(GameUIComponent& game, ScreenContext context) {
  // Set before anything is built, because a tab may keep its own copy of the context, as
  // CharacterListUIComponent does. The handle is resolved at each call, so a switch asked for
  // after the game screen is gone does nothing.
  context.switchTab = [handle = engine::ComponentHandle<GameUIComponent>(&game)](TabUIType tab) {
    if (GameUIComponent* g = handle.Get()) g->SwitchTabView(tab);
  };
  CollectionScreens made;
  // The builders capture the local result by reference and fill it in, so they must run within
  // InstallTab(); the SetInfoPanel() and SetDescriptionPanel() calls below dereference what they
  // stored.
  game.InstallTab(TabUIType::Achievement, [&](engine::Node& node) -> TabUIComponent& {
    made.achievements = &AchievementUIComponent::Build(node, context);
    return *made.achievements;
  });
  game.InstallTab(TabUIType::History, [&](engine::Node& node) -> TabUIComponent& {
    made.history = &HistoryUIComponent::Build(node, context);
    return *made.history;
  });
  game.InstallTab(TabUIType::CharacterList, [&](engine::Node& node) -> TabUIComponent& {
    made.characters = &CharacterListUIComponent::Build(node, context);
    return *made.characters;
  });
  made.achievementInfo = &AchievementInfoUI::Build(game.PanelRoot(), context);
  made.historyDescription = &HistoryDescriptionUIComponent::Build(game.PanelRoot(), context);
  made.characterInfo = &CharacterInfoUIComponent::Build(game.PanelRoot(), context);
  game.AddPanel(*made.achievementInfo, true);
  game.AddPanel(*made.historyDescription, true);
  game.AddPanel(*made.characterInfo, true);
  made.achievements->SetInfoPanel(made.achievementInfo);
  made.history->SetDescriptionPanel(made.historyDescription);
  made.characters->SetInfoPanel(made.characterInfo);
  return made;
}

}  // namespace vantor::ui
