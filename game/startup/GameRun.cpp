#include "game/startup/GameRun.h"

#include <cstdio>
#include <ostream>

#include "engine/core/FileRead.h"
#include "game/progress/DataManager.h"
#include "game/startup/AppMain.h"
#include "game/startup/reload/HotReload.h"
#include "engine/resource/ContentFolder.h"
#include "engine/ui/Canvas.h"
#include "game/startup/script/ScriptPlayer.h"
#include "game/ui/shell/GameUIComponent.h"

namespace vantor {

using vantor::util::DataManager;

namespace {

void PrintStartup(const AppMain& app, std::ostream& out) {
  double total = 0;
  for (const auto& step : app.BootSteps()) {
    char line[128];
    std::snprintf(line, sizeof line, "boot %-36s %8.2f ms %8.2f ms of CPU\n", step.name.c_str(), step.milliseconds,
                  step.cpuMilliseconds);
    out << line;
    total += step.milliseconds;
  }
  char line[200];
  std::snprintf(line, sizeof line,
                "boot total %.2f ms; process start to the ready title %.1f ms (grace waits excluded), %.1f ms of CPU\n",
                total, app.MillisecondsToTitle(), app.CpuMillisecondsToTitle());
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
  };
  app.onTitleDrawn = [&] {
    if (options.startupStats && !statsPrinted) {
      PrintStartup(app, out);
      statsPrinted = true;
    }
  };
  // Hot reload: the sources are built into the content folder once before the boot, then
  // whenever they change; the overlay with the errors lives on the game's canvas.
  std::unique_ptr<reload::ReloadErrorOverlay> errors;
  std::unique_ptr<reload::HotReload> hotReload;
  if (!options.watchContent.empty() && options.rebuild) {
    const std::filesystem::path streamingAssets = std::filesystem::path(engine::ContentFolder()) / "StreamingAssets";
    const reload::RebuildResult first = options.rebuild(options.watchContent, streamingAssets);
    if (!first.ok) err << "velm: " << options.watchContent << " has errors; the game starts with the tables it has\n" << first.messages;
    reload::HotReload::Hooks hooks;
    hooks.rebuild = options.rebuild;
    hooks.showErrors = [&app, &errors](const std::string& messages) {
      if (!errors && app.Canvas()) errors = std::make_unique<reload::ReloadErrorOverlay>(app.Canvas()->Root());
      if (errors) errors->Show(messages);
    };
    hooks.hideErrors = [&errors] {
      if (errors) errors->Hide();
    };
    // The reload restarts the chat, so while the title shows it waits for the game screen (it is
    // tried again at every poll).
    hooks.reload = [&app] { return app.Game() && app.Game()->IsShown() && reload::ReloadAtCurrentRecord(app); };
    hotReload = std::make_unique<reload::HotReload>(options.watchContent, streamingAssets, std::move(hooks));
    hotReload->Start();
  }
  app.Start();

  int status = 0;
  if (!options.script.empty()) {
    engine::Platform& platform = engine.GetPlatform();
    // Headless, pictures are drawn only for the shot steps; a window draws as it plays.
    if (platform.IsHeadless()) engine.HoldDrawing(true);
    script::ScriptPlayer player(app, platform, err);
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
