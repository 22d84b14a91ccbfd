#pragma once
// The headless platform: no window, no waiting. Tests inject events; a renderer is optional
// (an offscreen one when frames are to be saved as pictures).
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

class NullPlatform final : public Platform {
 public:
  explicit NullPlatform(DeviceFacts device = {}, std::unique_ptr<RenderDevice> renderer = nullptr);

  // Queues an event for the next frame.
  void Inject(const PlatformEvent& event) override;

  void PollEvents(std::vector<PlatformEvent>& events) override;
  void WaitEvents(int64_t /*timeoutNanos*/) override {}
  void Wake() override {}
  RenderDevice* Renderer() override { return renderer_.get(); }
  const DeviceFacts& Device() const override { return device_; }
  DeviceFacts& MutableDevice() { return device_; }
  bool IsHeadless() const override { return true; }

  void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
  void SetScreenSleepAllowed(bool allowed) override { screenSleepAllowed_ = allowed; }
  void SetPortrait() override { portrait_ = true; }
  bool OpenURL(const std::string& url) override;

  int TargetFrameRate() const override { return targetFrameRate_; }
  bool ScreenSleepAllowed() const { return screenSleepAllowed_; }
  bool Portrait() const { return portrait_; }
  const std::vector<std::string>& OpenedURLs() const { return openedUrls_; }

 private:
  DeviceFacts device_;
  std::unique_ptr<RenderDevice> renderer_;
  std::mutex mutex_;
  std::deque<PlatformEvent> pending_;
  std::vector<std::string> openedUrls_;
  int targetFrameRate_ = 0;
  bool screenSleepAllowed_ = true;
  bool portrait_ = false;
};

}  // namespace engine
