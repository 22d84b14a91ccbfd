/*
 * Prepares everything the story reads at start: player progress, notifications, fades, common
 * tables, settings, language and the saved game. Boot runs engine frames itself until the table
 * load calls back, and only then applies the settings and picks the language source. The saved
 * game comes last, after the option settings and the language are in place. The destructor undoes
 * the hooks that Boot left in the static progress and text classes.
 */
#include "game/story/StoryBoot.h"

#include <cctype>
#include <chrono>
#include <ostream>
#include <thread>

#include "engine/core/Log.h"
#include "game/localisation/Languages.h"
#include "game/localisation/StringTable.h"
#include "game/progress/DataManager.h"
#include "game/progress/OpitonSettingWithPlaying.h"
#include "game/progress/OptionSetting.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/TableLoad.h"

namespace vantor::ui {

using vantor::data::Languages;
using vantor::util::DataManager;

namespace {
// The position is the language value: ParseLanguage returns the index and Boot casts it to
// Languages, so "jpn" gives 2. A reordered entry would select another language.
const char* const kLanguageNames[] = {"KOR", "ENG", "JPN", "CNT", "PRT", "GER", "FRE",
                                      "RUS", "ESP", "IDN", "THA", "VNM", "TUR", "CNS"};
}

bool StoryBoot::ParseLanguage(const std::string& name, int& language) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (int i = 0; i < vantor::data::kLanguageCount; ++i) {
    if (upper == kLanguageNames[i]) {
      language = i;
      return true;
    }
  }
  // The caller's language is left as it was when no name matches.
  return false;
}

// One short sleep per call, not a wait for the end of the read; callers repeat it in their frame
// loop.
void StoryBoot::WaitForReads() {
  const TableLoad* load = DataBaseManager::Ins().GetTableLoad();
  if (load && load->IsWorking()) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

StoryBoot::~StoryBoot() {
  if (languageOverridden_) Manager::StringTable::SetLanguageSource([] { return DataManager::LanguageSetting(); });
  // setting_ is a member and is about to go, so the static pointer to it has to be cleared here.
  DataManager::UseSetting(nullptr);
}

bool StoryBoot::Boot(engine::Engine& engine, const std::string& language, std::ostream& err) {
  DataManager::InitDefualtStoreSetting();
  DataManager::InitPlayerData();
  notifications_ = std::make_unique<vantor::util::NotificationUtility>();
  notifications_->Initialize();
  transition_ = std::make_unique<vantor::util::TransitionComponent>(engine);

  bool common = false;
  auto done = [&common] { common = true; };
  DataBaseManager::Ins().CommDBLoad(std::move(done));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!common) {
    if (std::chrono::steady_clock::now() > deadline) {
      err << "the common tables did not load\n";
      return false;
    }
    WaitForReads();
    engine.RunFrame();
  }
  // A failure here is only logged, and the boot goes on with setting_ as it stands.
  if (auto status = setting_.Init(); !status.Ok()) engine::Log::Warning("Settings: ", status.ErrorMessage());
  DataManager::UseSetting(&setting_);
  DataManager::Options().Init();
  DataManager::PlayingOptions().Init();
  DataManager::InitLanguageSetting();
  int chosen = 0;
  // An unknown name takes the same branch as an empty one: the saved language.
  if (!language.empty() && ParseLanguage(language, chosen)) {
    const auto fixed = static_cast<Languages>(chosen);
    Manager::StringTable::SetLanguageSource([fixed] { return fixed; });
    languageOverridden_ = true;
  } else {
    Manager::StringTable::SetLanguageSource([] { return DataManager::LanguageSetting(); });
  }
  DataManager::LoadGameDataFromAutoSavedGameData();
  return true;
}

}  // namespace vantor::ui
