#pragma once
// The game in its window until the title screen and the tabs arrive: boots the progress and the
// tables, opens the chat at the saved position (a fresh player starts at the first record) on
// the engine's canvas, and plays it: taps, choices, the ending panel. The position, the
// characters and the chat list are saved when the app loses focus and when it quits, and read
// back on the next start.
//
// The caller sets the content folder and the save store's default settings first.
#include <cstdint>

#include "engine/frame/Engine.h"

namespace vantor::ui {

// Runs until the engine quits, or for maxFrames frames (0: no limit; frames spent waiting for a
// table file are not counted). Returns the process exit status: 0, or 1 when the story could not
// be loaded.
int RunStoryGame(engine::Engine& engine, uint64_t maxFrames = 0);

}  // namespace vantor::ui
