#pragma once
// Runs the game as a player meets it: AppMain's boot, the title, the game screen, until the
// window closes, the exit window's Yes, the frame bound of a headless run, or the end of a
// script of the scripted headless player.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "game/startup/reload/HotReload.h"

#include "engine/frame/Engine.h"

namespace vantor {

struct GameRunOptions {
  std::string language;         // --lang: the texts in this language instead of the saved one
  std::optional<float> speed;   // --speed: the chat speed for this run (the stored one comes back after)
  uint64_t maxFrames = 0;       // a headless run's bound (0: until quit); table waits not counted
  std::string script;           // --script FILE: the steps to play (headless)
  bool startupStats = false;    // --startup-stats: print each boot step's time
  std::string watchContent;     // --watch-content DIR: rebuild and reload the tables when DIR changes
  reload::RebuildTables rebuild;  // how (the table tool's check and build)
};

// Returns the process exit status: 0, 1 when the game could not boot, 2 for a script that does
// not read, 5 for a script step that could not be done.
int RunGame(engine::Engine& engine, const GameRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace vantor
