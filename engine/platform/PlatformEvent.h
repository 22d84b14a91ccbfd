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
  Key,           // a key other than the back key was pressed (key, shift)
  Wheel,         // the mouse wheel turned over the pointer's position (x, y; wheel)
};

// The keys the game reads beside the back key.
enum class Key { None, Space, Enter, Tab, Up, Down, Left, Right, PageUp, PageDown, Digit1, Digit2, Digit3, Digit4 };

struct PlatformEvent {
  PlatformEventType type = PlatformEventType::Redraw;
  float x = 0;
  float y = 0;
  int pointerId = 0;
  int width = 0;   // WindowResized
  int height = 0;
  Key key = Key::None;  // Key
  bool shift = false;   // Key: a shift key was held
  float wheel = 0;      // Wheel: notches, positive away from the player (towards the top)
};

}  // namespace engine
