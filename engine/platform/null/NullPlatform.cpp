/*
 * Queues injected events under a lock until the next poll takes them, and records the URLs it is
 * asked to open instead of opening them.
 */
#include "engine/platform/null/NullPlatform.h"

#include "engine/core/Log.h"

namespace engine {

NullPlatform::NullPlatform(DeviceFacts device, std::unique_ptr<RenderDevice> renderer)
    : device_(std::move(device)), renderer_(std::move(renderer)) {
  // With a renderer, its output size replaces the given screen size, and the safe area becomes the
  // whole output.
  if (renderer_) {
    device_.screenWidth = renderer_->OutputWidth();
    device_.screenHeight = renderer_->OutputHeight();
    device_.safeArea = {0, 0, device_.screenWidth, device_.screenHeight};
  }
}

void NullPlatform::Inject(const PlatformEvent& event) {
  std::lock_guard lock(mutex_);
  pending_.push_back(event);
}

void NullPlatform::PollEvents(std::vector<PlatformEvent>& events) {
  std::lock_guard lock(mutex_);
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

bool NullPlatform::OpenURL(const std::string& url) {
  Log::Info("headless: would open ", url);
  openedUrls_.push_back(url);
  return true;
}

}  // namespace engine
