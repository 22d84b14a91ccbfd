/*
 * Points the save store's defaults at the data folder, then opens the preferences there and
 * attaches them to the engine.
 */
#include "game/startup/PlayerDataSetup.h"

#include "engine/store/SaveStore.h"

namespace vantor {

PlayerDataSetup::PlayerDataSetup(engine::Engine& engine, const std::string& dataFolder) {
  engine::SaveStore::SetDefaultSettings({dataFolder, nullptr});
  preferences_ = std::make_unique<engine::PreferencesStore>(dataFolder);
  preferences_->AttachTo(engine);
}

}  // namespace vantor
