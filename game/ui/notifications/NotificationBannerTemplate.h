#pragma once
// The notification banner's template: a strip across the top of its parent, with a thumbnail on
// the left, the message text beside it (or the pushed text across the whole strip) and a close
// icon at the right. Its tunable values are in NotificationBannerLook.
#include <memory>
#include <string>
#include "engine/node/Node.h"
#include "engine/platform/RenderDevice.h"

namespace vantor::util {

struct NotificationBannerLook {
  float height = 200;
  float sideMargin = 24;       // between the strip and the screen's sides
  float padding = 28;          // inside the strip
  float thumbnailSize = 144;
  float closeIconSize = 48;
  float fontSize = 40;
  float delayToDisappear = 2.0f;
  engine::Color background{36, 30, 56, 255};  // shown opaque
  engine::Color text{255, 255, 255, 255};
  engine::Color thumbnailFallback{236, 138, 176, 255};
  std::string backgroundSprite = "UI/panel";
  std::string closeSprite = "UI/ic_close";
  // The thumbnails of unlocked achievements and archive entries.
  std::string achievementThumbnailSprite = "UI/tab_achievement";
  std::string historyThumbnailSprite = "UI/tab_archive";
};

// The banner's root holds the NotificationBanner; add it to the interface's top layer and call
// Initialize().
std::unique_ptr<engine::Node> BuildNotificationBanner(const NotificationBannerLook& look = {});

}  // namespace vantor::util
