#pragma once
// What the platform reports to the frame loop. Pointer positions are in window pixels;
// the input system maps them to the canvas.
#include <cstdint>

namespace engine {

enum class PlatformEventType {
  Quit,          // the window was closed or the process was asked to end
  FocusLost,     // the app went to the background
  FocusGained,
  Back,          // the back key (Escape on desktop)
  PointerDown,
  PointerUp,
  PointerMove,
  WindowResized,
  Redraw,        // the window's contents were lost and must be drawn again
};

struct PlatformEvent {
  PlatformEventType type = PlatformEventType::Redraw;
  float x = 0;
  float y = 0;
  int pointerId = 0;
  int width = 0;   // WindowResized
  int height = 0;
};

}  // namespace engine
