#pragma once
// The game screen's tunable looks, in canvas units (1080 x 1920), kept together.
#include <array>
#include <string>

#include "engine/node/Node.h"
#include "engine/platform/RenderDevice.h"

namespace engine::ui { class RawImage; }

namespace vantor::ui::shell {

struct ShellLayout {
  static constexpr double kTabSlideSeconds = 0.4;
  float titleBarHeight = 150;
  float tabBarHeight = 180;
  float titleFontSize = 56;
  float titleTextWidth = 640;  // between the settings and the store buttons
  engine::Color barColour{30, 34, 48, 255};
  engine::Color titleColour{255, 255, 255, 255};
  engine::Color currentTabColour{255, 214, 120, 48};  // behind the current tab's button
  engine::Color roundButtonColour{58, 66, 96, 230};
  // The tab bar's icons, in tab order.
  std::array<std::string, 5> tabIcons{"UI/tab_achievement", "UI/tab_archive", "UI/tab_chat", "UI/tab_characters",
                                      "UI/tab_timeline"};
};

// The picture the chat's video overlay plays its clip into: over the overlay's frame, hidden
// until a clip starts. Null when the overlays have no video frame.
engine::ui::RawImage* BuildVideoPicture(engine::Node& overlays);

}  // namespace vantor::ui::shell
