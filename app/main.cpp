// velm: builds the engine (a window, or headless on the manual clock) and hands over to the game.
#include <SDL.h>
#include <malloc.h>

#include <cstdio>
#include <iostream>
#include <memory>

#include "CommandLine.h"
#include "Gallery.h"
#include "RouteGraphRunner.h"
#include "WatchContent.h"
#include "engine/core/ExecutableFolder.h"
#include "engine/core/Limits.h"
#include "engine/core/Log.h"
#include "engine/frame/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/resource/ContentFolder.h"
#include "engine/net/HttpClient.h"
#include "engine/resource/Resources.h"
#include "engine/text/FontLocator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioManager.h"
#include "engine/frame/FrameRecorder.h"
#include "game/config/AppConfiguration.h"
#include "game/startup/AppMain.h"
#include "game/startup/PlayerDataSetup.h"
#include "game/plugins/PluginManager.h"
#include "game/progress/WallClock.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameRun.h"

namespace {

constexpr uint64_t kDefaultHeadlessFrames = 60;

std::unique_ptr<engine::Platform> MakeHeadlessPlatform(const LaunchOptions& options, const std::string& dataFolder) {
  std::unique_ptr<engine::RenderDevice> renderer;
  // Scripts take pictures and lay texts out as the window does, so they draw offscreen too.
  if (!options.screenshot.empty() || !options.script.empty()) {
    renderer = engine::sdl::SdlRenderDevice::Offscreen(options.width, options.height);
  }
  engine::DeviceFacts device = engine::sdl::QueryDeviceFacts();
  device.screenWidth = options.width;
  device.screenHeight = options.height;
  device.safeArea = {0, 0, options.width, options.height};
  if (options.safeArea) {
    const auto& a = *options.safeArea;
    device.safeArea = {a[0], a[1], a[2], a[3]};
  }
  if (auto id = engine::LoadOrCreateDeviceId(dataFolder)) device.uniqueId = id.Value();
  return std::make_unique<engine::NullPlatform>(device, std::move(renderer));
}

}  // namespace

int main(int argc, char** argv) {
  // Pictures (decoded files, texts, video frames, scaled copies) come and go in blocks of
  // megabytes. glibc raises its mmap threshold after the first such block is freed, and later
  // ones then stay in the heap, which cannot shrink past what is still in use: a fixed threshold
  // keeps every large block mapped on its own, so freeing one gives its memory back.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  auto parsed = ParseCommandLine(argc, argv);
  if (!parsed) {
    std::fprintf(stderr, "velm: %s\n%s", parsed.ErrorMessage().c_str(), CommandLineUsage());
    return 2;
  }
  LaunchOptions options = parsed.Value();
  if (options.help) {
    std::fputs(CommandLineUsage(), stdout);
    return 0;
  }
  const bool sizeGiven = options.width != 0;
  if (options.width == 0) {
    options.width = engine::limits::kDefaultWindowWidth;
    options.height = engine::limits::kDefaultWindowHeight;
  }
  // A headless run plays into nothing: it opens no sound device unless asked to.
  engine::audio::AudioDevice::SetAllowed(!options.headless || options.audio);
  // The content: the folder asked for, else an installed game's (<prefix>/share/velm), else the
  // build's data folder.
  std::string contentDir = options.contentDir;
  if (contentDir.empty()) contentDir = engine::InstalledFolder("share/velm");
  if (contentDir.empty()) contentDir = VELM_BUILD_DATA_DIR;
  engine::SetContentFolder(contentDir);
  if (engine::Status content = engine::CheckContentFolder(engine::ContentFolder()); !content) {
    // Without content nothing can be shown: say so once instead of a blank screen.
    std::fprintf(stderr, "velm: %s\n", content.ErrorMessage().c_str());
    return 1;
  }
  if (!options.routeGraph.file.empty()) {
    // The graph alone: no data folder or game; the picture fits the graph unless sized.
    const int status = RunRouteGraph(options.routeGraph, options.screenshot, sizeGiven ? options.width : 0,
                                     sizeGiven ? options.height : 0, std::cout, std::cerr);
    SDL_Quit();
    return status;
  }
  if (!options.gallery.empty()) {
    // The gallery draws offscreen only: it needs no window, data folder or game.
    engine::Status rendered = RenderGallery(options.gallery, options.width, options.height);
    SDL_Quit();
    if (!rendered) {
      std::fprintf(stderr, "velm: %s\n", rendered.ErrorMessage().c_str());
      return 1;
    }
    return 0;
  }
  if (!options.headless) {
    // Before any other thread: the window's environment; then, while the window opens and the
    // boot runs, the title's picture is decoded and fontconfig starts.
    engine::sdl::SdlPlatform::PrepareEnvironment();
    AppMain::PrefetchTitlePicture();
    engine::text::StartFontLookupInBackground();
  }
  vantor::plugin::PluginManager::SetSettingsFile(options.adsFile);
  auto dataFolder = engine::ResolveDataFolder(options.dataDir, engine::sdl::DefaultDataFolder());
  if (!dataFolder) {
    std::fprintf(stderr, "velm: %s\n", dataFolder.ErrorMessage().c_str());
    return 1;
  }

  std::unique_ptr<engine::Platform> platform;
  std::unique_ptr<engine::Clock> clock;
  if (options.headless) {
    platform = MakeHeadlessPlatform(options, dataFolder.Value());
    clock = std::make_unique<engine::ManualClock>();
  } else {
    auto window = engine::sdl::SdlPlatform::Create("Velm", options.width, options.height, dataFolder.Value(),
                                                   /*useSavedPlacement=*/!sizeGiven);
    if (!window) {
      std::fprintf(stderr, "velm: %s\n", window.ErrorMessage().c_str());
      return 1;
    }
    if (auto icon = window.Value()->SetWindowIcon(engine::ContentPath("UI/app_icon.png")); !icon) {
      std::fprintf(stderr, "velm: %s\n", icon.ErrorMessage().c_str());
    }
    platform = std::move(window).Value();
    clock = std::make_unique<engine::RealClock>();
  }

  int status = 0;
  {
    engine::Engine engine(std::move(platform), std::move(clock));
    engine::FrameRecorder frameRecorder;
    if (!options.frameStats.empty()) engine.SetFrameRecorder(&frameRecorder);
    // Made after the engine and gone before it: the resources own textures of its renderer,
    // and the audio manager's single instance listens to its frames.
    engine::Resources resources(engine.GetPlatform().Renderer());
    struct AudioShutdown {
      ~AudioShutdown() { engine::audio::AudioManager::Destroy(); }
    } audioShutdown;
    engine::HttpClient http(engine);  // the cloud save's requests, polled by the frame loop
    CoreSystem::AppConfiguration().Init(engine.GetPlatform());
    vantor::PlayerDataSetup playerData(engine, dataFolder.Value());
    const uint64_t frames = options.frames.value_or(options.headless ? kDefaultHeadlessFrames : 0);
    if (!options.now.empty()) {
      // The date starts where it was told and moves with the game's own clock.
      auto start = vantor::util::ParseLocalTime(options.now);
      std::function<double()> elapsed = [&engine] { return static_cast<double>(engine.Time().unscaledNow) / 1e9; };
      vantor::util::WallClock::Set(std::make_shared<vantor::util::RunningWallClock>(*start, std::move(elapsed)));
    }
    if (options.autoplay && options.exploreOptions.enabled) {
      status = vantor::ui::RunAutoplayExplore(options.autoplayOptions, options.exploreOptions, engine::ContentFolder(),
                                              vantor::ui::FreshPlayerRuns(engine), std::cout);
    } else if (options.autoplay) {
      status = vantor::ui::RunAutoplay(engine, options.autoplayOptions, std::cout);
    } else {
      vantor::GameRunOptions run;
      run.language = options.lang;
      run.speed = options.speed;
      run.maxFrames = options.script.empty() ? frames : 0;
      run.script = options.script;
      run.startupStats = options.startupStats;
      run.watchContent = options.watchContent;
      if (!run.watchContent.empty()) run.rebuild = TableToolRebuild();
      status = vantor::RunGame(engine, run, std::cout, std::cerr);
    }
    vantor::util::WallClock::Set(nullptr);
    if (!options.screenshot.empty()) {
      engine::RenderDevice* renderer = engine.GetPlatform().Renderer();
      engine::Status saved = renderer ? renderer->SavePNG(options.screenshot)
                                      : engine::Status(engine::Error{"no renderer to take a screenshot with"});
      if (!saved) {
        std::fprintf(stderr, "velm: %s\n", saved.ErrorMessage().c_str());
        status = 1;
      }
    }
    if (!options.frameStats.empty()) {
      engine.SetFrameRecorder(nullptr);
      engine::Status written = frameRecorder.Write(options.frameStats);
      if (!written) {
        std::fprintf(stderr, "velm: %s\n", written.ErrorMessage().c_str());
        status = 1;
      }
    }
  }
  SDL_Quit();
  return status;
}
