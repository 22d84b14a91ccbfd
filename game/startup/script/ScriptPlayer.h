#pragma once
// The scripted headless player: plays a list of steps (ScriptSteps.h) against the game booted by
// AppMain on a headless platform with the manual clock, tapping, clicking and dumping what is
// shown. Taps and drags are injected as pointer events in window pixels, so they go through the
// same input as a player's.
//
// A step that cannot be done (a wait that reaches its cap, a click that finds nothing) ends the
// run with kScriptStepFailed and a message naming the step's line.
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "game/startup/script/ScriptSteps.h"

class AppMain;
namespace engine { class NullPlatform; }

namespace vantor::script {

inline constexpr int kScriptStepFailed = 5;

class ScriptPlayer {
 public:
  ScriptPlayer(AppMain& app, engine::NullPlatform& platform, std::ostream& log);

  // Plays every step; 0 when all ran, kScriptStepFailed (with the message on log) otherwise.
  int Run(const std::vector<Step>& steps);
  // The game asked to quit (a quit step, or the exit window's Yes).
  bool QuitRequested() const;

 private:
  engine::Status RunStep(const Step& step);
  engine::Status WaitUntil(const Step& step);
  bool StateHolds(const Step& step);
  void Frame();
  void Frames(int count);
  void TapAt(float x, float y);
  engine::Status Click(const std::string& target);
  engine::Status Key(const std::string& name);
  engine::Status Shot(const std::string& file);
  engine::Status Dump(const std::string& file);
  // Script coordinates (canvas units, top left, y down) to window pixels.
  void ToWindow(float x, float y, float& px, float& py) const;

  AppMain& app_;
  engine::NullPlatform& platform_;
  std::ostream& log_;
};

}  // namespace vantor::script
