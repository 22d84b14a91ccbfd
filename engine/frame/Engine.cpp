/*
 * Drives the game frame by frame. RunFrame advances the clock, delivers events and posted calls,
 * runs due delayed calls and routines, then the phases in a fixed order, and draws only when a
 * redraw was requested. Between frames Run asks IdleBudget how long nothing will be due and sleeps
 * in the platform for that time, or skips the sleep on a manual clock. The free functions at the
 * end reach the current engine through one global pointer, which the constructor, the destructor
 * and RunFrame set and put back.
 */
#include "engine/frame/Engine.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Limits.h"

namespace engine {
namespace {
Engine* g_current = nullptr;

// Work and present times are the machine's, whatever clock the game runs on.
int64_t WallNanos() { return FrameRecorder::WallNanos(); }
}

Engine::Engine(std::unique_ptr<Platform> platform, std::unique_ptr<Clock> clock)
    : platform_(std::move(platform)), clock_(std::move(clock)) {
  VELM_ASSERT(platform_ && clock_, "an engine needs a platform and a clock");
  // Engines may nest: the one that was current is remembered and becomes current again on
  // destruction, so they must be destroyed in reverse order.
  previous_ = g_current;
  g_current = this;
  Platform* target = platform_.get();
  // The callback holds a plain pointer to the platform, which is why the destructor clears it
  // before anything else.
  mainThread_.SetWake([target] { target->Wake(); });
}

Engine::~Engine() {
  mainThread_.SetWake({});
  // Routines and delayed calls may reach the engine while they are destroyed.
  g_current = this;
  // Routines and delayed calls are dropped here, while the engine's members still exist and
  // g_current still points to it.
  scheduler_.StopEverything();
  invoker_ = Invoker();
  g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

Engine& Engine::Get() {
  VELM_ASSERT(g_current != nullptr, "no engine is running");
  return *g_current;
}

Engine::HandlerId Engine::AddPhaseHandler(FramePhase phase, std::function<void()> handler, int order) {
  const HandlerId id = nextHandlerId_++;
  handlers_.push_back({id, static_cast<int>(phase), order,
                       std::make_shared<const std::function<void()>>(std::move(handler)), {}, {}, {}});
  // Drops the cached list, so the next RunPhase builds one that includes the new handler.
  phaseLists_[static_cast<int>(phase)].reset();
  return id;
}

Engine::HandlerId Engine::AddEventListener(EventListener listener) {
  const HandlerId id = nextHandlerId_++;
  handlers_.push_back({id, kEventListener, 0, {}, std::move(listener), {}, {}});
  return id;
}

Engine::HandlerId Engine::AddActivitySource(ActivitySource source) {
  const HandlerId id = nextHandlerId_++;
  handlers_.push_back({id, kActivitySource, 0, {}, {}, std::move(source), {}});
  return id;
}

Engine::HandlerId Engine::AddDeadlineSource(DeadlineSource source) {
  const HandlerId id = nextHandlerId_++;
  handlers_.push_back({id, kDeadlineSource, 0, {}, {}, {}, std::move(source)});
  return id;
}

// An unknown id changes nothing. A phase handler removed while its phase runs is still called in
// that pass, since RunPhase walks its own list; an event listener removed before its turn is not.
void Engine::RemoveHandler(HandlerId id) {
  std::erase_if(handlers_, [this, id](const Handler& h) {
    if (h.id != id) return false;
    if (h.kind < kPhaseCount) phaseLists_[h.kind].reset();
    return true;
  });
}

void Engine::AdvanceTime() {
  clock_->OnFrameStart();
  const int64_t now = clock_->Now();
  // The first frame has no predecessor, so its delta is 0 whatever the clock shows.
  time_.unscaledDelta = started_ ? now - time_.unscaledNow : 0;
  time_.unscaledNow = now;
  // At a scale of 1 the integer is kept as it is. Otherwise the product is cut to whole
  // nanoseconds: 16,666,667 at 0.5 gives 8,333,333.
  time_.scaledDelta = time_.timeScale == 1.0
                          ? time_.unscaledDelta
                          : static_cast<int64_t>(static_cast<double>(time_.unscaledDelta) * time_.timeScale);
  time_.scaledNow += time_.scaledDelta;
  ++time_.frameCount;
  started_ = true;
}

void Engine::DispatchEvents() {
  events_.clear();
  platform_->PollEvents(events_);
  for (const PlatformEvent& event : events_) {
    if (event.type == PlatformEventType::Quit) quitRequested_ = true;
    if (event.type == PlatformEventType::Redraw || event.type == PlatformEventType::WindowResized ||
        event.type == PlatformEventType::FocusGained) {
      RequestRedraw();
    }
    // Listeners may add or remove listeners: walk a copy of the ids.
    std::vector<HandlerId> ids;
    // Collected anew for each event, so a listener added during one event hears the next one, even
    // in the same frame.
    for (const Handler& h : handlers_) {
      if (h.kind == kEventListener) ids.push_back(h.id);
    }
    for (HandlerId id : ids) {
      // Looked up again because an earlier listener may have removed this one or moved the
      // vector's elements.
      auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const Handler& h) { return h.id == id; });
      if (it != handlers_.end()) {
        EventListener listener = it->listener;  // the handler may remove itself
        listener(event);
      }
    }
  }
  // Posted calls run after the frame's events and before delayed calls, routines and phases.
  mainThread_.Drain();
}

// Builds the phase's list on first use and after a change to its handlers, then reuses it. A
// handler added while the phase runs joins from the next pass.
void Engine::RunPhase(FramePhase phase) {
  std::shared_ptr<const PhaseList>& cached = phaseLists_[static_cast<int>(phase)];
  if (!cached) {
    std::vector<std::pair<int, std::shared_ptr<const std::function<void()>>>> ordered;
    for (const Handler& h : handlers_) {
      if (h.kind == static_cast<int>(phase)) ordered.emplace_back(h.order, h.phase);
    }
    // The stable sort keeps handlers of equal order in the order they were added.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto list = std::make_shared<PhaseList>();
    list->reserve(ordered.size());
    for (auto& [order, fn] : ordered) list->push_back(std::move(fn));
    cached = std::move(list);
  }
  const std::shared_ptr<const PhaseList> run = cached;  // kept while the handlers change
  for (const auto& fn : *run) (*fn)();
}

void Engine::RunFrame() {
  // Restored at the end, so a frame of one engine can run inside a frame of another.
  Engine* outer = g_current;
  g_current = this;
  // The machine's clock is read for measurements only while a recorder is attached.
  const int64_t workStart = recorder_ ? WallNanos() : 0;
  AdvanceTime();
  ++stats_.frames;
  // The scheduler gets the new frame's number and times before events are delivered, since
  // listeners may start or stop routines.
  scheduler_.BeginFrame(time_.frameCount, time_.scaledNow, time_.unscaledNow);

  DispatchEvents();
  invoker_.RunDue(time_.scaledNow, time_.frameCount);
  scheduler_.RunFrame();
  RunPhase(FramePhase::Update);
  RunPhase(FramePhase::Tweens);
  RunPhase(FramePhase::Layout);
  RunPhase(FramePhase::LateUpdate);
  scheduler_.RunEndOfFrame();
  RunPhase(FramePhase::DrawArea);
  FrameSample sample;
  // While drawing is held the request stays set, so the picture is drawn in the first frame after
  // the hold ends.
  if (redrawRequested_ && !drawingHeld_) {
    RenderDevice* renderer = platform_->Renderer();
    // Drawing part of the picture needs a known area, no request for a full redraw and a renderer
    // that keeps the last frame's pixels; otherwise drawArea_ stays empty and the whole frame is
    // presented.
    if (!fullRedraw_ && dirtyArea_ && renderer && renderer->KeepsFrame()) drawArea_ = dirtyArea_;
    // Cleared before the Draw phase, so a redraw requested while drawing is kept for the next
    // frame.
    redrawRequested_ = false;
    fullRedraw_ = false;
    dirtyArea_.reset();
    // The renderer's counter is compared before and after: from 500 to 512 means 12 calls for this
    // frame.
    const uint64_t drawCallsBefore = renderer ? renderer->DrawCalls() : 0;
    if (renderer) renderer->SetClip(DrawArea());
    const int64_t drawStart = recorder_ ? WallNanos() : 0;
    RunPhase(FramePhase::Draw);
    if (recorder_) sample.drawNanos = WallNanos() - drawStart;
    if (renderer) {
      sample.drawCalls = static_cast<uint32_t>(renderer->DrawCalls() - drawCallsBefore);
      const int64_t presentStart = recorder_ ? WallNanos() : 0;
      if (drawArea_) {
        renderer->PresentArea(*drawArea_);
      } else {
        renderer->Present();
      }
      if (recorder_) sample.presentNanos = WallNanos() - presentStart;
    }
    drawArea_.reset();
    sample.drawn = true;
    ++stats_.draws;
  }
  if (recorder_) {
    if (RenderDevice* renderer = platform_->Renderer()) {
      const TextureMemory textures = renderer->TextureBytes();
      sample.textureBytes = textures.resident + textures.derived;
    }
    sample.frame = time_.frameCount;
    sample.startNanos = workStart;
    // Presenting may wait for the display, so it is not counted as work: a frame of 9 ms with 3 ms
    // in Present records 6 ms.
    sample.workNanos = WallNanos() - workStart - sample.presentNanos;
    recorder_->Record(sample);
  }
  g_current = outer;
}

void Engine::RequestRedrawOf(const RectF& pixels) {
  redrawRequested_ = true;
  // An empty rectangle still asks for a frame but adds no area; if no other area comes in, that
  // frame is presented whole.
  if (IsEmpty(pixels)) return;
  dirtyArea_ = dirtyArea_ ? Union(*dirtyArea_, pixels) : pixels;
}

// Answers how many nanoseconds may pass before a frame is needed: 0 means at once, and no value
// means that nothing is due until an event comes. The cheap checks for present work come first,
// then the nearest deadline is sought.
std::optional<int64_t> Engine::IdleBudget() const {
  if (redrawRequested_ || scheduler_.HasFrameWork() || mainThread_.HasPending()) return 0;
  for (const Handler& h : handlers_) {
    if (h.kind == kActivitySource && h.activity()) return 0;
  }
  std::optional<int64_t> budget;
  auto consider = [&budget](int64_t wait) {
    // A deadline already past counts as due now.
    wait = std::max<int64_t>(wait, 0);
    budget = budget ? std::min(*budget, wait) : wait;
  };
  const double scale = time_.timeScale;
  auto scaledWait = [&](std::optional<int64_t> due) {
    if (!due) return;
    if (scale <= 0) return;  // game time stands still: a scaled deadline never comes by itself
    // Turns game time into clock time: at a scale of 2, a deadline 100 ms of game time away comes
    // in 50 ms.
    consider(static_cast<int64_t>(static_cast<double>(*due - time_.scaledNow) / scale));
  };
  scaledWait(invoker_.NextDue());
  scaledWait(scheduler_.NextScaledDeadline());
  // Realtime deadlines ignore the time scale, so they still wake the loop while game time stands
  // still.
  if (auto due = scheduler_.NextRealtimeDeadline()) consider(*due - time_.unscaledNow);
  for (const Handler& h : handlers_) {
    if (h.kind != kDeadlineSource) continue;
    if (auto due = h.deadline()) consider(*due - time_.unscaledNow);
  }
  return budget;
}

void Engine::WaitForNextFrame(int64_t frameStart) {
  // The rate the game asked the platform for (AppConfiguration), else the engine's default.
  const int rate = platform_->TargetFrameRate() > 0 ? platform_->TargetFrameRate() : limits::kTargetFrameRate;
  const int64_t frameLength = kNanosPerSecond / rate;
  const std::optional<int64_t> budget = IdleBudget();
  const int64_t elapsed = clock_->Now() - frameStart;
  if (budget && *budget == 0) {
    // Busy: keep the frame rate, but still answer events while waiting.
    if (elapsed < frameLength) platform_->WaitEvents(frameLength - elapsed);
    return;
  }
  ++stats_.idleWaits;
  // The budget counts from the frame's time, so what the frame has used since is taken off. With
  // nothing due, -1 is passed in place of a time.
  platform_->WaitEvents(budget ? std::max<int64_t>(*budget - elapsed, 0) : -1);
}

// A maxFrames of 0 sets no limit, and a quit request from before the call is forgotten.
void Engine::Run(uint64_t maxFrames) {
  quitRequested_ = false;
  uint64_t ran = 0;
  while (!quitRequested_ && (maxFrames == 0 || ran < maxFrames)) {
    const int64_t frameStart = clock_->Now();
    RunFrame();
    ++ran;
    // Leaves before the wait, so quitting is not delayed by a sleep.
    if (quitRequested_) break;
    if (!clock_->IsManual()) WaitForNextFrame(frameStart);
  }
}

// Moves a manual clock over frames in which nothing would happen and returns their number. It
// gives 0 before the first frame, at a scale other than 1, when work is waiting or when no
// deadline is known.
uint64_t Engine::SkipIdleFrames() {
  auto* manual = dynamic_cast<ManualClock*>(clock_.get());
  if (!manual || !started_ || time_.timeScale != 1.0) return 0;
  const std::optional<int64_t> budget = IdleBudget();
  if (!budget || *budget <= 0) return 0;
  // At a time scale of 1 game time moves with the clock: the first due moment is now + budget.
  // A frame is passed over only when nothing falls due in it (a deadline within the slack of a
  // frame's time is due in that frame).
  const int64_t due = time_.unscaledNow + *budget;
  // From an estimate by the frame rate, corrected by the clock's own rounding; at most an hour
  // of frames a call, so a deadline far away (a cool time of days) costs nothing to reach.
  const int64_t fps = manual->FramesPerSecond();
  const int64_t limit = int64_t{3600} * fps;
  const int64_t wait = std::max<int64_t>(due - kDeadlineSlackNanos - manual->Now(), 0);
  // Whole seconds and the rest are multiplied apart, as wait * fps could overflow for waits of
  // years. With 1 s to go from frame 0 at 60 frames a second the estimate is 59, and the loops
  // leave it so: frame 60 falls on the deadline and must run.
  int64_t frames = std::min(limit, wait / kNanosPerSecond * fps + (wait % kNanosPerSecond) * fps / kNanosPerSecond);
  while (frames > 0 && manual->TimeOfFrame(frames) + kDeadlineSlackNanos >= due) --frames;
  while (frames < limit && manual->TimeOfFrame(frames + 1) + kDeadlineSlackNanos < due) ++frames;
  if (frames == 0) return 0;
  manual->SkipFrames(frames);
  // time_.unscaledNow is left alone, so the next frame's delta covers the skipped frames too:
  // after those 59 it is a full second.
  time_.frameCount += static_cast<uint64_t>(frames);
  return static_cast<uint64_t>(frames);
}

void Engine::RunFrames(uint64_t count) {
  for (uint64_t i = 0; i < count; ++i) RunFrame();
}

// Tests before each frame and once more after the last, so a maxFrames of 0 still tests the
// predicate once and runs nothing.
bool Engine::RunUntil(const std::function<bool()>& predicate, uint64_t maxFrames) {
  for (uint64_t i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    RunFrame();
  }
  return predicate();
}

// ---- the game's calls ----

RoutineHandle StartRoutine(const void* owner, Routine routine) {
  return Engine::Get().Routines().Start(owner, std::move(routine));
}

void StopRoutine(RoutineHandle handle) {
  // Stopping and cancelling do nothing without an engine, so an owner may be destroyed after it;
  // starting work goes through Get, which asserts that one exists.
  if (Engine* engine = Engine::Current()) engine->Routines().Stop(handle);
}

void StopAllRoutines(const void* owner) {
  if (Engine* engine = Engine::Current()) engine->Routines().StopAll(owner);
}

void Invoke(const void* owner, std::function<void()> fn, double seconds) {
  Engine& engine = Engine::Get();
  // The delay counts in game time from the current frame: 1.5 becomes 1,500,000,000 ns, and a
  // scale of 0.5 doubles the real wait.
  engine.DelayedCalls().Invoke(owner, std::move(fn), engine.Time().scaledNow + SecondsToNanos(seconds),
                               engine.Time().frameCount);
}

void CancelInvoke(const void* owner) {
  if (Engine* engine = Engine::Current()) engine->DelayedCalls().CancelInvoke(owner);
}

bool IsInvoking(const void* owner) {
  Engine* engine = Engine::Current();
  return engine && engine->DelayedCalls().IsInvoking(owner);
}

void PostToMainThread(std::function<void()> fn) { Engine::Get().MainThread().Post(std::move(fn)); }

RoutineOwner::~RoutineOwner() {
  // Work registered under this owner is dropped with it, so it cannot run later against a
  // destroyed object.
  StopAllRoutines();
  CancelInvoke();
}

bool RoutineHandle::IsRunning() const {
  Engine* engine = Engine::Current();
  return engine && engine->Routines().IsRunning(*this);
}

// ---- Time ----

const FrameTime& Time::Current() { return Engine::Get().Time(); }
float Time::deltaTime() { return static_cast<float>(NanosToSeconds(Current().scaledDelta)); }
float Time::unscaledDeltaTime() { return static_cast<float>(NanosToSeconds(Current().unscaledDelta)); }
// Only this returned copy is rounded to float; the engine keeps integers. Past 8192 seconds
// neighbouring floats lie about 1 ms apart, so long runs should add up deltas with care.
float Time::time() { return static_cast<float>(NanosToSeconds(Current().scaledNow)); }
float Time::unscaledTime() { return static_cast<float>(NanosToSeconds(Current().unscaledNow)); }
uint64_t Time::frameCount() { return Current().frameCount; }
double Time::timeScale() { return Current().timeScale; }
void Time::SetTimeScale(double scale) { Engine::Get().SetTimeScale(scale); }

}  // namespace engine
