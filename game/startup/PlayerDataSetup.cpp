#include "game/startup/PlayerDataSetup.h"

#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "game/localisation/StringTable.h"
#include "game/progress/DataManager.h"

namespace vantor {

PlayerDataSetup::PlayerDataSetup(engine::Engine& engine, const std::string& dataFolder) {
  engine::SaveStore::SetDefaultSettings({dataFolder, nullptr});
  preferences_ = std::make_unique<engine::PreferencesStore>(dataFolder);
  preferences_->AttachTo(engine);
  util::DataManager::InitDefualtStoreSetting();
  util::DataManager::InitPlayerData();
  // Every text is read in the player's chosen language.
  Manager::StringTable::SetLanguageSource([] { return util::DataManager::LanguageSetting(); });
  if (util::DataManager::SaveDataBrokenAlarm()) {
    engine::Log::Warning("the save files were damaged: ", util::DataManager::SaveDataRepair().Text());
  }
}

}  // namespace vantor
