#pragma once
// Routines: resumable functions driven by the frame loop (C++20 coroutines).
//
//   engine::Routine Blink(Image* image) {
//     while (true) {
//       co_await engine::Seconds{0.5};
//       image->SetVisible(!image->Visible());
//     }
//   }
//   engine::StartRoutine(this, Blink(image));
//
// A Routine does nothing until it is started; StartRoutine runs it at once up to its first
// wait. What a routine may wait for:
//   co_await NextFrame{};        the next frame's routine phase
//   co_await EndOfFrame{};       the end of this frame, after layout and LateUpdate
//   co_await Seconds{t};         t seconds of game time (never less than one frame)
//   co_await SecondsRealtime{t}; t seconds of wall time, ignoring the time scale
//   co_await Until{predicate};   the first routine phase in which predicate() holds (at once if it holds now)
//   co_await handle;             until the routine behind a RoutineHandle has ended
//   co_await OtherRoutine();     starts it under the same owner and waits until it ends
//
// Stopping a routine destroys its suspended frame, so its locals are released (RAII) and it
// never resumes. An exception that leaves a routine ends that routine only; it is logged with
// its message and whoever waited on it goes on.
//
// g++ 12: never write a capturing lambda inside a co_await expression (co_await f([x]{...}));
// the compiler frees it twice. Name it first: auto fn = [x]{...}; co_await f(std::move(fn));
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Scheduler;
class Routine;

struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
  double value = 0;
};
struct SecondsRealtime {
  double value = 0;
};
struct Until {
  std::function<bool()> predicate;
};

// Names a started routine; stays valid (and answers "not running") after the routine ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t Id() const { return id_; }
  bool IsValid() const { return id_ != 0; }
  // True while the routine is suspended or running, on the current engine's scheduler.
  bool IsRunning() const;
  bool operator==(const RoutineHandle&) const = default;

 private:
  uint64_t id_ = 0;
};

enum class RoutineWait { None, NextFrame, EndOfFrame, Scaled, Realtime, Predicate, Routine };

namespace detail {
struct Suspend {
  bool ready = false;
  bool await_ready() const noexcept { return ready; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};
}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    const void* owner = nullptr;
    uint64_t id = 0;
    RoutineWait wait = RoutineWait::None;
    int64_t deadline = 0;
    std::function<bool()> predicate;
    uint64_t waitFor = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    detail::Suspend await_transform(NextFrame);
    detail::Suspend await_transform(EndOfFrame);
    detail::Suspend await_transform(Seconds seconds);
    detail::Suspend await_transform(SecondsRealtime seconds);
    detail::Suspend await_transform(Until until);
    detail::Suspend await_transform(RoutineHandle handle);
    detail::Suspend await_transform(Routine&& child);
  };
  using CoroutineHandle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool IsValid() const { return static_cast<bool>(handle_); }
  // Gives the coroutine to the scheduler, which destroys it when it ends or is stopped.
  CoroutineHandle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(CoroutineHandle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  CoroutineHandle handle_;
};

}  // namespace engine
