#pragma once
// The start-up the story needs before its chat can play, until the application root takes it
// over: the save files checked, the notification queue, the screen fades, the common tables,
// the settings and option settings, the language, and the saved progress loaded.
//
// The caller sets the content folder and the save store's default settings first. The boot's
// services live as long as the object; it unhooks the settings from the progress state when it
// goes.
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/frame/Engine.h"
#include "game/config/Setting.h"
#include "game/scene/TransitionComponent.h"
#include "game/ui/NotificationUtility.h"

namespace vantor::ui {

class StoryBoot {
 public:
  StoryBoot() = default;
  ~StoryBoot();
  StoryBoot(const StoryBoot&) = delete;
  StoryBoot& operator=(const StoryBoot&) = delete;

  // Runs the start-up on the engine; false (with the reason written to err) when the common
  // tables could not be read. language: a language name (KOR, ENG, ...) that overrides the saved
  // one for the texts, or empty.
  bool Boot(engine::Engine& engine, const std::string& language, std::ostream& err);

  // While a table file is read on its worker thread, gives it time instead of spinning frames.
  static void WaitForReads();
  // "ENG" (any case) to its language; false for a name that is none.
  static bool ParseLanguage(const std::string& name, int& language);

 private:
  CoreSystem::Setting setting_;
  std::unique_ptr<vantor::util::NotificationUtility> notifications_;
  std::unique_ptr<vantor::util::TransitionComponent> transition_;
  bool languageOverridden_ = false;
};

}  // namespace vantor::ui
