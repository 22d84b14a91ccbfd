#pragma once
// The step language of the scripted headless player, one step a line ('#' starts a comment):
//   wait frames N | wait seconds S | wait until STATE [cap SECONDS]
//     STATE: title-ready, screen title|game, tab NAME, panel NAME, popup, chat-choice, chat-idle,
//            chat-reading (the chat waits for the reader in reading mode), focus NAME (the keyboard's
//            focus ring is on the button of that node name)
//   tap X Y | click TARGET | choose K | drag X1 Y1 X2 Y2 | key NAME | wheel X Y NOTCHES | back
//   focus-lost | focus-gained | quit | shot FILE.png | dump FILE.json
// Coordinates are canvas units, 1080 x 1920, from the top left corner, y downwards.
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace vantor::script {

enum class StepKind {
  WaitFrames, WaitSeconds, WaitUntil, Tap, Click, Choose, Drag, Key, Wheel, Back, FocusLost, FocusGained, Quit, Shot, Dump
};

struct Step {
  int line = 0;
  std::string text;          // the line as written (for messages)
  StepKind kind = StepKind::WaitFrames;
  std::vector<float> numbers;  // frames, seconds, coordinates, K
  std::string argument;      // the state, target, key name or file
  std::string stateArgument;  // the NAME of "screen NAME", "tab NAME", "panel NAME", "focus NAME"
  double capSeconds = 10;    // wait until's cap
};

// Parses a whole script; an error names the line and what is wrong there.
engine::Result<std::vector<Step>> ParseScript(const std::string& text);

}  // namespace vantor::script
