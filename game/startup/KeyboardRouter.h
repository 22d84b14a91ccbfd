#pragma once
// The keyboard of the desktop game, routed in one place (the app's root hands it every key):
//   Tab / Shift+Tab  move the focus ring over the buttons of the top-most screen
//   Enter            presses the button with the ring; without one, as Space
//   Space            hurries the chat's message or continues in reading mode (the chat tab); on
//                    a screen that takes a tap anywhere (the title, a story scene) taps it
//   1 to 4           press the choice shown at that position (the chat tab)
//   Up, Down, Page Up, Page Down (Left, Right on a map)  scroll the view in front
// Escape is the platform's back key and goes the back key's way, not through here. While a
// full-screen fade runs, keys do nothing (the screen takes no input then).
#include "engine/platform/PlatformEvent.h"

class AppMain;

namespace vantor::input {

// True when the key did something.
bool RouteKey(AppMain& app, const engine::PlatformEvent& event);

}  // namespace vantor::input
