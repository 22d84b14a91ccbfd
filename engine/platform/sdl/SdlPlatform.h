#pragma once
// The desktop platform: one resizable SDL window in portrait, its renderer, its events. The
// window comes back where the player left it (WindowPlacement, in the data folder) and F11
// switches it between a window and full screen; it draws at the drawable's size, so text stays
// sharp on a high-density display.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/platform/sdl/SdlRenderDevice.h"

struct SDL_Window;

namespace engine::sdl {

class SdlPlatform final : public Platform {
 public:
  // useSavedPlacement: open at the place and size of the last run when there is one that fits
  // the displays (a size given on the command line passes false).
  static Result<std::unique_ptr<SdlPlatform>> Create(const std::string& title, int width, int height,
                                                     const std::string& dataFolder, bool useSavedPlacement = true);
  // Settles the process environment the window's libraries read; call it before any other
  // thread starts (it sets environment variables). Create calls it too.
  static void PrepareEnvironment();
  ~SdlPlatform() override;

  void PollEvents(std::vector<PlatformEvent>& events) override;
  void WaitEvents(int64_t timeoutNanos) override;
  void Wake() override;
  // Main thread only: the event joins those the next poll hands out.
  void Inject(const PlatformEvent& event) override { waited_.push_back(event); }
  RenderDevice* Renderer() override { return renderer_.get(); }
  const DeviceFacts& Device() const override { return device_; }
  bool IsHeadless() const override { return false; }
  void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
  int TargetFrameRate() const override { return targetFrameRate_; }
  void SetScreenSleepAllowed(bool allowed) override;
  void SetPortrait() override;
  bool OpenURL(const std::string& url) override;
  // Shows a PNG file as the window's icon (title bar, task switcher).
  Status SetWindowIcon(const std::string& pngPath);
  void ToggleFullscreen();
  bool IsFullscreen() const { return placement_.fullscreen; }

 private:
  SdlPlatform() = default;
  void Translate(const void* sdlEvent, std::vector<PlatformEvent>& events);
  void RefreshScreenFacts();
  // Notes the window's place and size, unless it is in full screen, maximized or minimized.
  void RememberWindowedPlace();
  void SavePlacement();

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderDevice> renderer_;
  DeviceFacts device_;
  std::vector<PlatformEvent> waited_;  // events taken while waiting, handed out by the next poll
  uint32_t wakeEvent_ = 0;
  int targetFrameRate_ = 0;
  std::string dataFolder_;
  WindowPlacement placement_;
  bool leavingFullscreen_ = false;  // full screen left; the window has not reported its size yet
};

// The device facts SDL and the system tell, without a window (language, model, system).
DeviceFacts QueryDeviceFacts();
// The platform's per-user folder for the game's files.
std::string DefaultDataFolder();

}  // namespace engine::sdl
