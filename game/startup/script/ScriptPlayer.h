#pragma once
// The scripted player: plays a list of steps (ScriptSteps.h) against the game booted by AppMain,
// tapping, clicking and dumping what is shown. Headless it runs on the manual clock (a second is
// 60 frames); in a window on the real clock, paced as the game's own loop and with its waits in
// real seconds (the way the window is measured). Taps and drags are injected as pointer events
// in window pixels, so they go through the same input as a player's.
//
// A step that cannot be done (a wait that reaches its cap, a click that finds nothing) ends the
// run with kScriptStepFailed and a message naming the step's line.
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "game/startup/script/ScriptSteps.h"

class AppMain;
namespace engine { class Platform; }

namespace vantor::script {

inline constexpr int kScriptStepFailed = 5;

class ScriptPlayer {
 public:
  ScriptPlayer(AppMain& app, engine::Platform& platform, std::ostream& log);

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
  // Runs frames for that long: 60 frames a second headless, real time in a window.
  void RunFor(double seconds);
  // Runs frames until holds() or the time (as RunFor counts it) passes; false when it passed.
  template <typename Holds>
  bool RunUntil(double seconds, Holds holds);
  void TapAt(float x, float y);
  engine::Status Click(const std::string& target);
  engine::Status Key(const std::string& name);
  engine::Status Shot(const std::string& file);
  engine::Status Dump(const std::string& file);
  // Script coordinates (canvas units, top left, y down) to window pixels.
  void ToWindow(float x, float y, float& px, float& py) const;

  AppMain& app_;
  engine::Platform& platform_;
  std::ostream& log_;
};

}  // namespace vantor::script
