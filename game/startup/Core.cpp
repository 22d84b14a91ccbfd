/*
 * Builds the single _CoreSystem on first use and lends its members to DataManager and the reward
 * code as plain pointers, which its destructor takes back.
 */
#include "game/startup/Core.h"

#include "engine/frame/Engine.h"
#include "game/progress/DataManager.h"
#include "game/ui/store/RewardedPayout.h"

_CoreSystem::_CoreSystem() {
  using vantor::util::DataManager;
  DataManager::UseSetting(&Setting);
  DataManager::UseOptionSettings(&OptionSetting, &OpitonSettingWithPlaying);
  DataManager::UseLanguageManager(&LanguageManager);
  if (engine::Engine* engine = engine::Engine::Current()) appConfiguration_.Init(engine->GetPlatform());
  RewardADCoolTime.DoInit();
  vantor::ui::UseRewardCoolTime(&RewardADCoolTime);  // the store's and autoplay's
}

_CoreSystem::~_CoreSystem() {
  using vantor::util::DataManager;
  // This body runs before the members are destroyed, so the pointers are cleared while their
  // objects still exist.
  DataManager::UseSetting(nullptr);
  DataManager::UseOptionSettings(nullptr, nullptr);
  DataManager::UseLanguageManager(nullptr);
  vantor::ui::UseRewardCoolTime(nullptr);
}

_CoreSystem& Core::System() {
  if (!system_) system_ = std::make_unique<_CoreSystem>();
  return *system_;
}

// A later System() call builds a new set.
void Core::Shutdown() { system_.reset(); }
