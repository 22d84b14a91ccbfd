#pragma once
// The core services, created once and never replaced: the settings values, the two option
// settings, the language manager, the string table, the rewarded-video cool time, the comfort
// options and the app configuration. Core::System() creates them on first use; Core::Init()
// does the same and otherwise nothing. Creating them registers them with the progress state (DataManager) and
// applies the app configuration (frame rate, portrait, no screen sleep) to the current engine.
//
// They live until Core::Shutdown() (the app's root calls it when it goes; tests that boot the
// game more than once in one process rely on that).
#include <memory>

#include "game/config/AppConfiguration.h"
#include "game/config/Setting.h"
#include "game/localisation/LanguageManager.h"
#include "game/localisation/StringTable.h"
#include "game/progress/AccessibilityOptions.h"
#include "game/progress/OpitonSettingWithPlaying.h"
#include "game/progress/OptionSetting.h"
#include "game/progress/RewardADCoolTime.h"

class _CoreSystem {
 public:
  _CoreSystem();
  ~_CoreSystem();
  _CoreSystem(const _CoreSystem&) = delete;
  _CoreSystem& operator=(const _CoreSystem&) = delete;

  CoreSystem::Setting Setting;
  Manager::OptionSetting OptionSetting;
  Manager::OpitonSettingWithPlaying OpitonSettingWithPlaying;
  Manager::LanguageManager LanguageManager;
  Manager::StringTable StringTable;
  ::RewardADCoolTime RewardADCoolTime;
  Manager::AccessibilityOptions Accessibility;

  CoreSystem::AppConfiguration& GetAppConfiguration() { return appConfiguration_; }

 private:
  CoreSystem::AppConfiguration appConfiguration_;
};

class Core {
 public:
  static _CoreSystem& System();
  static void Init() { (void)System(); }
  static bool Exists() { return system_ != nullptr; }
  static void Shutdown();

 private:
  static inline std::unique_ptr<_CoreSystem> system_;
};
