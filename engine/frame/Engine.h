#pragma once
// The engine: owns the platform, the clock, the routine scheduler, the delayed calls and the
// main-thread queue, and runs the frame loop. One Engine is current at a time (the game's
// static services reach it through Engine::Current()); tests make their own on the stack.
//
// Each frame runs these phases in order:
//   platform events (and work posted from other threads) -> due delayed calls -> routines
//   -> Update -> tweens -> layout -> LateUpdate -> end-of-frame awaiters -> DrawArea -> draw
// DrawArea runs every frame, last before the draw is decided (a canvas turns the changes of the
// frame into the rectangles to redraw); Draw runs only when something asked for it since the
// last draw (RequestRedraw).
//
// Run() on a real clock sleeps in the platform's event wait whenever nothing is due, so an
// idle game costs no CPU; on the manual clock every frame advances time by one step.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/frame/Clock.h"
#include "engine/frame/FrameRecorder.h"
#include "engine/frame/Invoker.h"
#include "engine/frame/MainThreadQueue.h"
#include "engine/frame/MotionPolicy.h"
#include "engine/frame/Time.h"
#include "engine/platform/Platform.h"
#include "engine/routine/Scheduler.h"

namespace engine {

enum class FramePhase { Update, Tweens, Layout, LateUpdate, DrawArea, Draw };

struct FrameStats {
  uint64_t frames = 0;
  uint64_t draws = 0;
  uint64_t idleWaits = 0;
};

class Engine {
 public:
  using HandlerId = uint64_t;
  using EventListener = std::function<void(const PlatformEvent&)>;
  // Answers whether the source has work in the next frame (an animation that runs, say).
  using ActivitySource = std::function<bool()>;

  Engine(std::unique_ptr<Platform> platform, std::unique_ptr<Clock> clock);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine made last and not yet destroyed; null when there is none.
  static Engine* Current();
  static Engine& Get();

  void RunFrame();
  // Runs frames until Quit() or a quit event; on a manual clock at most maxFrames (0: no limit).
  void Run(uint64_t maxFrames = 0);
  void RunFrames(uint64_t count);
  // Runs frames until the predicate holds or maxFrames passed; true if it held.
  bool RunUntil(const std::function<bool()>& predicate, uint64_t maxFrames);
  // On the manual clock (at a time scale of 1): passes over the frames in which nothing would
  // run, as the real clock's loop sleeps through them, so a run that only waits for deadlines
  // does not step through every frame of the wait. The clock and the frame count move on by the
  // frames passed over; the next RunFrame is the first frame in which something is due (a
  // delayed call, a timed routine, a deadline source), with the delta of all of them. Nothing is
  // passed over while anything has work in the next frame (a frame wait, a predicate, a redraw,
  // posted work, an activity source) or when nothing is pending at all. Phase handlers do not
  // run in the frames passed over: callers use it only where those handlers do nothing by
  // themselves (autoplay, which draws nothing). At most an hour of frames a call. Returns how
  // many frames were passed over.
  uint64_t SkipIdleFrames();
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Handlers of one phase run by ascending order, then by registration. Draw orders in use:
  // kDrawOrderCanvas for the user interface, kDrawOrderOverlay for full-screen fades.
  HandlerId AddPhaseHandler(FramePhase phase, std::function<void()> handler, int order = 0);
  static constexpr int kDrawOrderCanvas = 0;
  static constexpr int kDrawOrderOverlay = 1000;
  HandlerId AddEventListener(EventListener listener);
  HandlerId AddActivitySource(ActivitySource source);
  // Answers the unscaled time at which the source next needs a frame (now or earlier: the next
  // frame), or nullopt when it needs none; the idle loop sleeps until then.
  using DeadlineSource = std::function<std::optional<int64_t>()>;
  HandlerId AddDeadlineSource(DeadlineSource source);
  void RemoveHandler(HandlerId id);
  void RequestRedraw() {
    redrawRequested_ = true;
    fullRedraw_ = true;
  }
  // Asks for a frame that draws again only this rectangle of output pixels. Where the renderer
  // keeps the last frame (KeepsFrame), the next draw phase runs with its clip on the union of
  // the rectangles asked for (DrawArea); otherwise, or when anything asked for a whole frame,
  // everything is drawn.
  void RequestRedrawOf(const RectF& pixels);
  // During the draw phase: the only area being drawn, or null when the whole frame is.
  const RectF* DrawArea() const { return drawArea_ ? &*drawArea_ : nullptr; }
  // While held, frames draw nothing and a requested redraw waits (headless runs that only take a
  // picture now and then hold it, and draw once for each picture).
  void HoldDrawing(bool hold) { drawingHeld_ = hold; }
  bool DrawingHeld() const { return drawingHeld_; }
  bool RedrawRequested() const { return redrawRequested_; }

  Platform& GetPlatform() { return *platform_; }
  Clock& GetClock() { return *clock_; }
  Scheduler& Routines() { return scheduler_; }
  Invoker& DelayedCalls() { return invoker_; }
  MainThreadQueue& MainThread() { return mainThread_; }
  const FrameTime& Time() const { return time_; }
  // How much the interface may move (the reduced-motion comfort option).
  MotionPolicy& Motion() { return motion_; }
  const MotionPolicy& Motion() const { return motion_; }
  void SetTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  const FrameStats& Stats() const { return stats_; }
  // Attaches a recorder that gets every frame's costs (null detaches it; the caller owns it).
  void SetFrameRecorder(FrameRecorder* recorder) { recorder_ = recorder; }

  // How long the loop may sleep after this frame: 0 when the next frame has work,
  // nullopt when nothing at all is pending.
  std::optional<int64_t> IdleBudget() const;

 private:
  struct Handler {
    HandlerId id;
    int kind;  // a FramePhase, or one of the kinds below
    int order;
    std::shared_ptr<const std::function<void()>> phase;
    EventListener listener;
    ActivitySource activity;
    DeadlineSource deadline;
  };
  // A phase's handlers in running order, made when the handlers change rather than every frame.
  // A phase holds its list while it runs, so handlers added or removed meanwhile take effect in
  // the next frame.
  using PhaseList = std::vector<std::shared_ptr<const std::function<void()>>>;
  static constexpr int kPhaseCount = static_cast<int>(FramePhase::Draw) + 1;
  static constexpr int kEventListener = 100;
  static constexpr int kActivitySource = 101;
  static constexpr int kDeadlineSource = 102;

  void AdvanceTime();
  void DispatchEvents();
  void RunPhase(FramePhase phase);
  void WaitForNextFrame(int64_t frameStart);

  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Clock> clock_;
  Scheduler scheduler_;
  Invoker invoker_;
  MainThreadQueue mainThread_;
  FrameTime time_;
  MotionPolicy motion_;
  FrameStats stats_;
  FrameRecorder* recorder_ = nullptr;
  std::vector<Handler> handlers_;
  std::shared_ptr<const PhaseList> phaseLists_[kPhaseCount];  // null: made again at the next run
  std::vector<PlatformEvent> events_;
  HandlerId nextHandlerId_ = 1;
  bool redrawRequested_ = true;  // the first frame is always drawn
  bool fullRedraw_ = true;
  std::optional<RectF> dirtyArea_;  // what RequestRedrawOf asked for since the last draw
  std::optional<RectF> drawArea_;   // set during a partial draw phase
  bool quitRequested_ = false;
  bool drawingHeld_ = false;
  bool started_ = false;
  Engine* previous_ = nullptr;
};

// The calls the game makes, on the current engine.
RoutineHandle StartRoutine(const void* owner, Routine routine);
void StopRoutine(RoutineHandle handle);
void StopAllRoutines(const void* owner);
void Invoke(const void* owner, std::function<void()> fn, double seconds);
void CancelInvoke(const void* owner);
bool IsInvoking(const void* owner);
void PostToMainThread(std::function<void()> fn);

// Base for objects that start routines or delayed calls: its destruction stops them.
class RoutineOwner {
 public:
  RoutineOwner() = default;
  RoutineOwner(const RoutineOwner&) = delete;
  RoutineOwner& operator=(const RoutineOwner&) = delete;
  virtual ~RoutineOwner();

 protected:
  RoutineHandle StartRoutine(Routine routine) { return engine::StartRoutine(this, std::move(routine)); }
  void StopAllRoutines() { engine::StopAllRoutines(this); }
  void Invoke(std::function<void()> fn, double seconds) { engine::Invoke(this, std::move(fn), seconds); }
  void CancelInvoke() { engine::CancelInvoke(this); }
};

}  // namespace engine
