#pragma once
// Puts the three collection tabs and their detail panels into the game screen: the tabs in place
// of the shell's placeholders, the panels under its panel layer, registered as detail panels in
// the back key's order (achievement, archive, profile), each tab given its panel. Called once,
// after the game screen is built; the game screen's node tree owns everything made here.
#include "game/ui/shell/ScreenContext.h"

namespace vantor::ui {

class GameUIComponent;
class AchievementUIComponent;
class AchievementInfoUI;
class HistoryUIComponent;
class HistoryDescriptionUIComponent;
class CharacterListUIComponent;
class CharacterInfoUIComponent;

struct CollectionScreens {
  AchievementUIComponent* achievements = nullptr;
  HistoryUIComponent* history = nullptr;
  CharacterListUIComponent* characters = nullptr;
  AchievementInfoUI* achievementInfo = nullptr;
  HistoryDescriptionUIComponent* historyDescription = nullptr;
  CharacterInfoUIComponent* characterInfo = nullptr;
};

// The context's switchTab is pointed at the game screen's tab switch.
CollectionScreens InstallCollectionScreens(GameUIComponent& game, ScreenContext context);

}  // namespace vantor::ui
