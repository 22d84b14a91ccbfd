// From nothing to the ready title, with the real content and fonts, headless on the manual clock
// with an offscreen renderer: the game's own boot (AppMain), the table loader's grace wait left
// out. In a fresh process the first boot also pays for opening the fonts and the first atlas
// decode; later iterations show the warm cost. Each boot step's time is a counter.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/resource/ContentFolder.h"
#include "engine/resource/Resources.h"
#include "engine/store/SaveStore.h"
#include "game/startup/AppMain.h"
#include "game/startup/PlayerDataSetup.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"
#include "game/tables/TableLoad.h"

namespace {

namespace fs = std::filesystem;

void BM_BootToReadyTitle(benchmark::State& state) {
  engine::SetContentFolder(VELM_TEST_DATA_DIR);
  const fs::path folder = fs::temp_directory_path() / ("velm-bench-startup-" + std::to_string(::getpid()));
  std::map<std::string, double> steps;
  for (auto _ : state) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    Table::ClearAll();
    DataBaseManager::ResetIns();
    const auto start = std::chrono::steady_clock::now();
    engine::DeviceFacts device;
    device.screenWidth = 540;
    device.screenHeight = 960;
    device.safeArea = {0, 0, 540, 960};
    engine::Engine engine(std::make_unique<engine::NullPlatform>(device, engine::sdl::SdlRenderDevice::Offscreen(540, 960)),
                          std::make_unique<engine::ManualClock>());
    engine::Resources resources(engine.GetPlatform().Renderer());
    vantor::PlayerDataSetup playerData(engine, folder.string());
    double grace = 0;
    {
      AppMain app(engine, AppMain::Options{});
      app.Start();
      while (!app.TitleReady() && !app.BootFailed()) {
        AppMain::WaitForTableReads();
        engine.RunFrame();
      }
      // The first drawn frame of the ready title.
      engine.RequestRedraw();
      engine.RunFrame();
      const auto end = std::chrono::steady_clock::now();
      if (const TableLoad* load = DataBaseManager::Ins().GetTableLoad()) grace = load->GraceWallSeconds();
      state.SetIterationTime(std::chrono::duration<double>(end - start).count() - grace);
      for (const auto& step : app.BootSteps()) steps[step.name] += step.milliseconds;
      if (app.BootFailed()) state.SkipWithError(app.BootError().c_str());
    }
    engine::SaveStore::SetDefaultSettings({});
  }
  for (const auto& [name, ms] : steps) state.counters[name + " ms"] = ms / static_cast<double>(state.iterations());
  fs::remove_all(folder);
}
BENCHMARK(BM_BootToReadyTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
