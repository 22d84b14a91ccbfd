#pragma once
// Opens the player's stores in the data folder before anything reads progress (the story's
// start-up then checks and repairs the save files). Lives as long as the engine: it owns the
// preferences store, which saves on quit and when the app loses focus.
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
