/*
 * Plays a list of script steps on the running game, mostly by injecting platform events, running
 * frames and reading the outcome through the scene queries. Run() passes the steps in order to
 * RunStep() and stops at the first that fails, logging its line and message. Frame() alone
 * advances the engine: it paces a window in real time and runs headless frames without sleeping.
 * Waits therefore count frames when headless and read the engine's clock in a window. Script
 * positions are canvas units and pass through ToWindow() before they are injected.
 */
#include "game/startup/script/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <fstream>
#include <ostream>

#include "engine/core/Format.h"
#include "engine/frame/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Canvas.h"
#include "game/scene/Scene.h"
#include "game/scene/title/LoadingUIComponent.h"
#include "game/startup/AppMain.h"
#include "game/startup/script/SceneQuery.h"
#include "game/story/ChatUIComponent.h"
#include "game/ui/shell/GameUIComponent.h"

namespace vantor::script {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kTapFrames = 2;   // frames a finger rests on the glass
constexpr int kDragSteps = 10;  // moves of a drag, one a frame
// This is 100 ms, so a sleeping game still has its script conditions tested about ten times a
// second.
constexpr int64_t kWindowLongestSleep = 100'000'000;  // nanoseconds between looks at the script
}  // namespace

ScriptPlayer::ScriptPlayer(AppMain& app, engine::Platform& platform, std::ostream& log)
    : app_(app), platform_(platform), log_(log) {}

bool ScriptPlayer::QuitRequested() const { return app_.GetEngine().QuitRequested(); }

void ScriptPlayer::Frame() {
  engine::Engine& engine = app_.GetEngine();
  if (!platform_.IsHeadless()) {
    // One frame, then the loop's own sleep (the frame rate while busy, else until the next
    // deadline or event), but never long: the script's own waits are deadlines the game does
    // not know of, and a game with nothing to do would sleep until an event.
    const int64_t start = engine.GetClock().Now();
    engine.RunFrame();
    // A target of zero or less counts as 60 frames a second.
    const int rate = platform_.TargetFrameRate() > 0 ? platform_.TargetFrameRate() : 60;
    const int64_t frame = 1'000'000'000 / rate;
    const std::optional<int64_t> budget = engine.IdleBudget();
    // At 60 frames a second a frame is 16,666,666 ns. A budget of 0 is raised to that, a budget of
    // 2 s is cut to 100 ms, and no budget at all also gives 100 ms.
    const int64_t sleep = std::min(budget ? std::max(*budget, frame) : kWindowLongestSleep, kWindowLongestSleep);
    // The time the frame itself took is taken off, so a frame slower than the sleep does not wait
    // at all.
    const int64_t left = sleep - (engine.GetClock().Now() - start);
    if (left > 0) platform_.WaitEvents(left);
    return;
  }
  // A table read runs on a worker thread; frames wait for it rather than spin past its grace.
  AppMain::WaitForTableReads();
  engine.RunFrame();
}

// A quit ends the run early, so fewer than count frames may pass.
void ScriptPlayer::Frames(int count) {
  for (int i = 0; i < count && !QuitRequested(); ++i) Frame();
}

// Tests the condition before the first frame, so one that already holds costs no time. False
// covers both a quit and running out of time; a caller that cares must ask QuitRequested().
template <typename Holds>
bool ScriptPlayer::RunUntil(double seconds, Holds holds) {
  if (platform_.IsHeadless()) {
    // For 0.5 s this is 30, and the inclusive loop below makes the last test after 30 frames, 31
    // tests in all.
    const int frames = static_cast<int>(std::lround(seconds / kFrameSeconds));
    for (int frame = 0; frame <= frames; ++frame) {
      if (holds()) return true;
      if (QuitRequested()) return false;
      Frame();
    }
    return false;
  }
  const engine::Engine& engine = app_.GetEngine();
  const int64_t end = engine.Time().unscaledNow + static_cast<int64_t>(seconds * 1e9);
  for (;;) {
    if (holds()) return true;
    if (QuitRequested() || engine.Time().unscaledNow >= end) return false;
    Frame();
  }
}

void ScriptPlayer::RunFor(double seconds) {
  if (platform_.IsHeadless()) {
    Frames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
    return;
  }
  // The condition never holds, so only the time or a quit ends the wait.
  RunUntil(seconds, [] { return false; });
}

int ScriptPlayer::Run(const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    // Tested before each step: steps left over after a quit fail the script, while a quit caused
    // by the last step still ends in 0.
    if (QuitRequested()) {
      log_ << "script: line " << step.line << " (\"" << step.text << "\"): the game has quit\n";
      return kScriptStepFailed;
    }
    // A window plays in real time: each step is told as it starts, so a slow run shows where it is.
    if (!platform_.IsHeadless()) log_ << "script: line " << step.line << ": " << step.text << std::endl;
    engine::Status done = RunStep(step);
    if (!done) {
      log_ << "script: line " << step.line << " (\"" << step.text << "\"): " << done.ErrorMessage() << "\n";
      return kScriptStepFailed;
    }
  }
  return 0;
}

// Turns canvas units into window pixels by the canvas's placement for the current screen size.
// With left 100 and scale 0.5, x 400 becomes 300. The app must have a canvas by now.
void ScriptPlayer::ToWindow(float x, float y, float& px, float& py) const {
  const auto& device = platform_.Device();
  engine::ui::Canvas* canvas = app_.Canvas();
  const auto placement = canvas->PlacementFor(device.screenWidth, device.screenHeight);
  px = placement.left + x * placement.scale;
  py = placement.top + y * placement.scale;
}

// Press and release fall in different frames, and the last frame lets the game handle the release
// before the next step: three frames in all, unless a quit cuts the wait short.
void ScriptPlayer::TapAt(float x, float y) {
  float px = 0, py = 0;
  ToWindow(x, y, px, py);
  platform_.Inject({engine::PlatformEventType::PointerDown, px, py});
  Frames(kTapFrames);
  platform_.Inject({engine::PlatformEventType::PointerUp, px, py});
  Frame();
}

// Steps that inject a single event run one frame right after it, so its effect is there when the
// next step starts. Which entries of numbers are read, and what they mean, depends on the kind.
engine::Status ScriptPlayer::RunStep(const Step& step) {
  switch (step.kind) {
    case StepKind::WaitFrames: Frames(static_cast<int>(step.numbers[0])); return {};
    case StepKind::WaitSeconds: RunFor(step.numbers[0]); return {};
    case StepKind::WaitUntil: return WaitUntil(step);
    case StepKind::Tap: TapAt(step.numbers[0], step.numbers[1]); return {};
    case StepKind::Click: return Click(step.argument);
    case StepKind::Choose: {
      const auto buttons = ChoiceButtons(app_);
      // Options count from 0, top first: with three buttons on screen, 2 is the lowest and 3 is an
      // error.
      const auto k = static_cast<size_t>(step.numbers[0]);
      if (k >= buttons.size())
        return engine::Error{engine::Format("no option {0}: {1} choice buttons are on screen", k, buttons.size())};
      const engine::Rect& r = buttons[k];
      TapAt(r.x + r.width / 2, r.y + r.height / 2);
      return {};
    }
    case StepKind::Drag: {
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      ToWindow(step.numbers[0], step.numbers[1], x1, y1);
      ToWindow(step.numbers[2], step.numbers[3], x2, y2);
      platform_.Inject({engine::PlatformEventType::PointerDown, x1, y1});
      Frame();
      // Starting at 1 skips the point already pressed, and t reaches 1 at the end point before the
      // release. From x 100 to 200 the first move is at 110; press, moves and release take 12
      // frames.
      for (int i = 1; i <= kDragSteps; ++i) {
        const float t = static_cast<float>(i) / kDragSteps;
        platform_.Inject({engine::PlatformEventType::PointerMove, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t});
        Frame();
      }
      platform_.Inject({engine::PlatformEventType::PointerUp, x2, y2});
      Frame();
      return {};
    }
    case StepKind::Key: return Key(step.argument);
    case StepKind::Wheel: {
      engine::PlatformEvent wheel{engine::PlatformEventType::Wheel};
      ToWindow(step.numbers[0], step.numbers[1], wheel.x, wheel.y);
      wheel.wheel = step.numbers[2];
      platform_.Inject(wheel);
      Frame();
      return {};
    }
    case StepKind::Back:
      platform_.Inject({engine::PlatformEventType::Back});
      Frame();
      return {};
    case StepKind::FocusLost:
      platform_.Inject({engine::PlatformEventType::FocusLost});
      Frame();
      return {};
    case StepKind::FocusGained:
      platform_.Inject({engine::PlatformEventType::FocusGained});
      Frame();
      return {};
    case StepKind::Quit:
      platform_.Inject({engine::PlatformEventType::Quit});
      Frame();
      return {};
    case StepKind::Shot: return Shot(step.argument);
    case StepKind::Dump: return Dump(step.argument);
    case StepKind::History:
      app_.OpenPlayHistory(static_cast<int>(step.numbers[0]));
      Frame();
      return {};
  }
  return {};
}

// Tests one named state without running a frame, so RunUntil() can call it between frames.
// "popup", "focus" and "history-shows-chat" do not look at scene movement here; the other states
// do not hold while a scene moves. An unknown name never holds, so waiting for it lasts until the
// cap.
bool ScriptPlayer::StateHolds(const Step& step) {
  const std::string& state = step.argument;
  vantor::ui::GameUIComponent* game = app_.Game();
  const bool moving = app_.SceneManager().IsMoving();
  if (state == "title-ready") {
    auto* title = app_.TitleScreen();
    return app_.TitleReady() && title && title->GetNode().ActiveInHierarchy() && title->Interactable() && !moving;
  }
  if (state == "screen") {
    if (step.stateArgument == "game") return game && game->IsShown() && !moving;
    // Any argument but "game" asks for the title, which must be active with the game screen not
    // shown.
    auto* title = app_.TitleScreen();
    return title && title->GetNode().ActiveInHierarchy() && !(game && game->IsShown()) && !moving;
  }
  if (state == "tab") {
    // During a switch the tab does not count yet, even if the selected one already has the right
    // name.
    return game && game->IsShown() && !moving && !game->IsSwitching() &&
           vantor::ui::TabUITypeName(game->currentSelectedTabUI) == step.stateArgument;
  }
  if (state == "panel") {
    for (const std::string& name : OpenPanels(app_)) {
      if (name == step.stateArgument) return !moving;
    }
    return false;
  }
  if (state == "popup") return PopupShowing();
  if (state == "chat-choice") return !moving && ChatAtChoice(app_);
  if (state == "chat-idle") return game && game->IsShown() && !moving && ChatIdle(app_);
  if (state == "chat-reading") {
    return game && game->IsShown() && !moving && game->chatUIComponent && game->chatUIComponent->WaitingForReader();
  }
  if (state == "focus") {
    const engine::ui::Selectable* focused = app_.Canvas() ? app_.Canvas()->Focus().Current() : nullptr;
    return focused && focused->GetNode().Name() == step.stateArgument;
  }
  if (state == "history-shows-chat") return HistoryShowsChat(app_);
  return false;
}

engine::Status ScriptPlayer::WaitUntil(const Step& step) {
  if (RunUntil(step.capSeconds, [&] { return StateHolds(step); })) return {};
  // RunUntil() gives false for a quit as well, so this comes first to keep a quit from being
  // reported as a timeout.
  if (QuitRequested()) return engine::Error{"the game quit while waiting"};
  std::string what = step.argument + (step.stateArgument.empty() ? "" : " " + step.stateArgument);
  return engine::Error{engine::Format("\"{0}\" did not come within {1} s of game time", what, step.capSeconds)};
}

// Taps the centre of a pressable node whose name or exact text is the target. If several match,
// the highest on screen wins: of two at y 300 and y 120 the second is tapped, and at equal y the
// one drawn first. A button can be named by its label, since a text inside it counts as pressable.
engine::Status ScriptPlayer::Click(const std::string& target) {
  const std::vector<VisibleNode> nodes = VisibleNodes(app_);
  // Points into nodes, which therefore must stay unchanged until the tap.
  const VisibleNode* best = nullptr;
  for (const VisibleNode& v : nodes) {
    const bool byName = v.node->Name() == target && v.pressable;
    const bool byText = v.text == target && v.pressable;
    if (!byName && !byText) continue;
    if (!best || v.rect.y < best->rect.y) best = &v;
  }
  // A name may also be a pressable node without a picture of its own (its children draw it).
  if (!best) {
    for (const VisibleNode& v : nodes) {
      // Takes the first pressable visible node, in drawing order, that has an ancestor of that
      // name; the tap lands on that node's centre, not the ancestor's.
      for (const engine::Node* n = v.node->Parent(); n; n = n->Parent()) {
        if (n->Name() == target && v.pressable) {
          best = &v;
          break;
        }
      }
      if (best) break;
    }
  }
  if (!best) return engine::Error{"nothing pressable named or showing \"" + target + "\" is on screen"};
  TapAt(best->rect.x + best->rect.width / 2, best->rect.y + best->rect.height / 2);
  return {};
}

engine::Status ScriptPlayer::Key(const std::string& name) {
  using engine::Key;
  struct Named {
    const char* name;
    Key key;
  };
  static const Named keys[] = {{"space", Key::Space}, {"enter", Key::Enter}, {"tab", Key::Tab}, {"up", Key::Up},
                               {"down", Key::Down}, {"left", Key::Left}, {"right", Key::Right},
                               {"pageup", Key::PageUp}, {"pagedown", Key::PageDown}, {"1", Key::Digit1},
                               {"2", Key::Digit2}, {"3", Key::Digit3}, {"4", Key::Digit4}};
  // Escape is sent as the back event, the same one the Back step injects. It is compared before
  // "shift+" is split off, so "shift+escape" ends as an unknown key.
  if (name == "escape" || name == "back") {
    platform_.Inject({engine::PlatformEventType::Back});
    Frame();
    return {};
  }
  // "shift+KEY" holds a shift key with it (shift+tab moves the focus ring backwards).
  const bool shift = name.rfind("shift+", 0) == 0;
  // Six is the length of "shift+": "shift+tab" leaves "tab" with the shift flag set.
  const std::string base = shift ? name.substr(6) : name;
  for (const Named& k : keys) {
    if (base == k.name) {
      engine::PlatformEvent event{engine::PlatformEventType::Key};
      event.key = k.key;
      event.shift = shift;
      platform_.Inject(event);
      Frame();
      return {};
    }
  }
  return engine::Error{"unknown key \"" + name + "\" (space, enter, escape, tab, up, down, left, right, pageup, pagedown, 1 to 4; shift+ before one)"};
}

engine::Status ScriptPlayer::Shot(const std::string& file) {
  engine::RenderDevice* renderer = platform_.Renderer();
  if (!renderer) return engine::Error{"no renderer to take a picture with"};
  engine::Engine& engine = app_.GetEngine();
  // Asks for a drawing even if nothing on the screen has changed since the last one.
  engine.RequestRedraw();
  if (!platform_.IsHeadless()) {
    // A window's frame is gone once shown; the step draws it and says so.
    Frame();
    return renderer->SavePNG(file);
  }
  // Drawing is let go for just this frame and held again before the picture is saved, so headless
  // frames after a shot do not draw.
  engine.HoldDrawing(false);
  Frame();
  engine.HoldDrawing(true);
  return renderer->SavePNG(file);
}

engine::Status ScriptPlayer::Dump(const std::string& file) {
  // An existing file is replaced, and binary mode keeps the line ends the same on every platform.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return engine::Error{"cannot write " + file};
  out << DumpJson(app_) << "\n";
  if (!out) return engine::Error{"cannot write " + file};
  return {};
}

}  // namespace vantor::script
