#include "game/startup/GameRun.h"

#include <cstdio>
#include <ostream>

#include "engine/core/FileRead.h"
#include "engine/platform/null/NullPlatform.h"
#include "game/progress/DataManager.h"
#include "game/startup/AppMain.h"
#include "game/startup/script/ScriptPlayer.h"
#include "game/ui/shell/GameUIComponent.h"

namespace vantor {

using vantor::util::DataManager;

namespace {

void PrintStartup(const AppMain& app, std::ostream& out) {
  double total = 0;
  for (const auto& step : app.BootSteps()) {
    char line[128];
    std::snprintf(line, sizeof line, "boot %-36s %8.2f ms\n", step.name.c_str(), step.milliseconds);
    out << line;
    total += step.milliseconds;
  }
  char line[160];
  std::snprintf(line, sizeof line, "boot total %.2f ms; process start to the ready title %.1f ms (grace waits excluded)\n",
                total, app.MillisecondsToTitle());
  out << line;
}

}  // namespace

int RunGame(engine::Engine& engine, const GameRunOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<script::Step> steps;
  if (!options.script.empty()) {
    auto text = engine::ReadWholeFile(options.script);
    if (!text) {
      err << "velm: " << text.ErrorMessage() << "\n";
      return 2;
    }
    auto parsed = script::ParseScript(text.Value());
    if (!parsed) {
      err << "velm: " << options.script << ": " << parsed.ErrorMessage() << "\n";
      return 2;
    }
    steps = std::move(parsed).Value();
  }

  AppMain::Options appOptions;
  appOptions.language = options.language;
  AppMain app(engine, appOptions);
  bool statsPrinted = false;
  float storedSpeed = 0;
  app.onTitleReady = [&] {
    if (options.speed) {
      storedSpeed = DataManager::ChatAppearingSpeed();
      DataManager::SetChatAppearingSpeed(*options.speed);
    }
    if (options.startupStats && !statsPrinted) {
      PrintStartup(app, out);
      statsPrinted = true;
    }
  };
  app.Start();

  int status = 0;
  if (!options.script.empty()) {
    auto* platform = dynamic_cast<engine::NullPlatform*>(&engine.GetPlatform());
    if (!platform) {
      err << "velm: --script runs headless only\n";
      return 2;
    }
    // Pictures are drawn only for the shot steps.
    engine.HoldDrawing(true);
    script::ScriptPlayer player(app, *platform, err);
    status = player.Run(steps);
  } else if (options.maxFrames == 0) {
    engine.Run();
  } else {
    for (uint64_t frames = 0; frames < options.maxFrames && !engine.QuitRequested();) {
      if (AppMain::TableReadsPending()) {
        AppMain::WaitForTableReads();
      } else {
        ++frames;
      }
      engine.RunFrame();
    }
  }
  if (app.BootFailed()) {
    err << "velm: " << app.BootError() << "\n";
    status = 1;
  }
  // What quitting saves, unless the game has quit already (and saved then).
  if (!engine.QuitRequested() && app.Game()) app.Game()->OnAppQuit();
  if (options.speed && storedSpeed > 0) DataManager::SetChatAppearingSpeed(storedSpeed);
  return status;
}

}  // namespace vantor
