#pragma once
// The one narrow interface between the engine and the machine: events, waiting, drawing,
// device facts and a few services. SdlPlatform (sdl/) runs a real window; NullPlatform (null/)
// runs headless for tests and tools.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/DeviceFacts.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/RenderDevice.h"

namespace engine {

class Platform {
 public:
  virtual ~Platform() = default;

  // Appends the events that arrived since the last call.
  virtual void PollEvents(std::vector<PlatformEvent>& events) = 0;
  // Sleeps until an event arrives, Wake() is called, or the timeout passes (negative: no timeout).
  virtual void WaitEvents(int64_t timeoutNanos) = 0;
  // Ends a WaitEvents early; may be called from any thread.
  virtual void Wake() = 0;
  // Queues an event for the next poll as if the machine had sent it (tests, scripted runs).
  virtual void Inject(const PlatformEvent& event) = 0;

  // The surface frames are drawn on; null when nothing is drawn.
  virtual RenderDevice* Renderer() = 0;
  virtual const DeviceFacts& Device() const = 0;
  virtual bool IsHeadless() const = 0;

  // Device configuration the game asks for at start-up.
  virtual void SetTargetFrameRate(int framesPerSecond) = 0;
  // The rate asked for; 0 when nothing was asked (the frame loop then keeps its default).
  virtual int TargetFrameRate() const = 0;
  virtual void SetScreenSleepAllowed(bool allowed) = 0;
  virtual void SetPortrait() = 0;
  // Opens an address (web page, store page, mail composer) with the system.
  virtual bool OpenURL(const std::string& url) = 0;
};

}  // namespace engine
