/*
 * Converts a window placement to and from JSON text and decides whether a stored placement can
 * still be used on the displays at hand. Parsing reports the first bad field as an error naming
 * the source, while the usability test is a separate step that the parser does not run.
 */
#include "engine/platform/WindowPlacement.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

Result<WindowPlacement> ParseWindowPlacement(const std::string& text, const std::string& sourceName) {
  // The false argument turns exceptions off, so malformed text comes back as a discarded value.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return Error{sourceName + ": not a JSON object"};
  WindowPlacement placement;
  const std::pair<const char*, int*> fields[] = {{"x", &placement.windowed.x},
                                                 {"y", &placement.windowed.y},
                                                 {"width", &placement.windowed.width},
                                                 {"height", &placement.windowed.height}};
  for (const auto& [name, target] : fields) {
    auto it = json.find(name);
    if (it == json.end() || !it->is_number_integer()) {
      return Error{sourceName + ": field \"" + name + "\" is missing or not a whole number"};
    }
    *target = it->get<int>();
  }
  // Unlike the four numbers, this field may be absent; the placement then keeps its default.
  if (auto it = json.find("fullscreen"); it != json.end()) {
    if (!it->is_boolean()) return Error{sourceName + ": field \"fullscreen\" is not true or false"};
    placement.fullscreen = it->get<bool>();
  }
  return placement;
}

std::string SerializeWindowPlacement(const WindowPlacement& placement) {
  const nlohmann::json json = {{"x", placement.windowed.x},
                               {"y", placement.windowed.y},
                               {"width", placement.windowed.width},
                               {"height", placement.windowed.height},
                               {"fullscreen", placement.fullscreen}};
  return json.dump(2) + "\n";
}

bool PlacementUsable(const WindowPlacement& placement, const std::vector<PixelRect>& displays, int minWidth,
                     int minHeight) {
  const PixelRect& w = placement.windowed;
  if (w.width < minWidth || w.height < minHeight) return false;
  // The top 32 pixels of the window, at least 64 of them across, on one display.
  constexpr int kGrabHeight = 32, kGrabWidth = 64;
  for (const PixelRect& d : displays) {
    // The overlap is negative when the two are apart. A window at x 1880 on a display from 0 to
    // 1920 has at most 40 across, too little unless it is itself no wider than that.
    const int across = std::min(w.x + w.width, d.x + d.width) - std::max(w.x, d.x);
    const int down = std::min(w.y + kGrabHeight, d.y + d.height) - std::max(w.y, d.y);
    // Half the strip's height is enough: a window at y -10 on a display starting at 0 shows 22
    // rows and passes, one at -20 shows 12 and fails.
    if (across >= std::min(kGrabWidth, w.width) && down >= kGrabHeight / 2) return true;
  }
  return false;
}

}  // namespace engine
