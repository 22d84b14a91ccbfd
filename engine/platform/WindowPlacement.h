#pragma once
// Where the window was and how big, kept in the per-user folder between runs ("window.json"),
// so the game opens where the player left it. A saved place that no longer lies on any display
// (a monitor unplugged) is not used: the window then opens centred at its default size.
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/platform/DeviceFacts.h"

namespace engine {

struct WindowPlacement {
  PixelRect windowed;       // the window's place and size when not in full screen
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

inline constexpr const char* kWindowPlacementFile = "window.json";

// An error names the source and the field that is missing or wrong.
Result<WindowPlacement> ParseWindowPlacement(const std::string& text, const std::string& sourceName);
std::string SerializeWindowPlacement(const WindowPlacement& placement);

// Whether the window can be put back there: its size at least the minimum, and enough of its
// top strip (where a title bar is grabbed) on one of the displays.
bool PlacementUsable(const WindowPlacement& placement, const std::vector<PixelRect>& displays, int minWidth,
                     int minHeight);

}  // namespace engine
