#pragma once
// Opens the player's stores in the data folder and runs the start-up check of the save files
// (repair from backups, migration), before anything reads progress. Lives as long as the engine:
// it owns the preferences store, which saves on quit and when the app loses focus.
#include <memory>
#include <string>

#include "engine/frame/Engine.h"
#include "engine/store/PreferencesStore.h"

namespace vantor {

class PlayerDataSetup {
 public:
  PlayerDataSetup(engine::Engine& engine, const std::string& dataFolder);

  engine::PreferencesStore& Preferences() { return *preferences_; }

 private:
  std::unique_ptr<engine::PreferencesStore> preferences_;
};

}  // namespace vantor
