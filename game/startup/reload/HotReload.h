#pragma once
// Hot reload for writers (`velm --watch-content DIR`): while the game runs, the sources folder is
// polled twice a second of game time; on a change the tables are rebuilt (by the table tool,
// handed in by the application) into the content folder. A rebuild with errors shows them in an
// overlay and the game goes on with the tables it has; a good one hides the overlay and reloads
// the current chapter at the current record, with the progress kept.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/frame/Engine.h"
#include "engine/node/Node.h"
#include "game/startup/reload/ContentWatcher.h"

class AppMain;

namespace vantor::reload {

struct RebuildResult {
  bool ok = false;
  std::string messages;  // the check's findings and the build's errors, one a line
};
// Checks and builds the sources into the StreamingAssets folder.
using RebuildTables = std::function<RebuildResult(const std::filesystem::path& sources,
                                                  const std::filesystem::path& streamingAssets)>;

// The errors of a failed rebuild, over everything on the screen; taps go through to the game.
class ReloadErrorOverlay {
 public:
  explicit ReloadErrorOverlay(engine::Node& parent);
  void Show(const std::string& messages);
  void Hide();
  bool IsShowing() const;
  std::string ShownText();

 private:
  engine::NodeHandle panel_;
};

class HotReload {
 public:
  struct Hooks {
    RebuildTables rebuild;
    std::function<void(const std::string&)> showErrors;
    std::function<void()> hideErrors;
    std::function<bool()> reload;  // the current chapter at the current record; false when refused
  };
  HotReload(std::filesystem::path sources, std::filesystem::path streamingAssets, Hooks hooks);
  ~HotReload();

  // Polls every `seconds` of real time on the engine's frame loop.
  void Start(double seconds = 0.5);
  // One poll: rebuilds and reloads when the sources changed. True when it rebuilt.
  bool CheckNow();
  // Rebuilds and reloads whatever the sources hold.
  void Rebuild();

 private:
  void Schedule();
  ContentWatcher watcher_;
  std::filesystem::path streamingAssets_;
  Hooks hooks_;
  double period_ = 0.5;
  bool pendingReload_ = false;  // a reload refused while a load ran is tried again
};

// Saves the progress and the chat as the game has them, reads every table again and restarts
// the chat of the current chapter at the current record. False when a chapter load runs.
bool ReloadAtCurrentRecord(AppMain& app);

}  // namespace vantor::reload
