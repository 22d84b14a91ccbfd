/*
 * Counts nanoseconds from construction on the steady clock, so setting the system's date does not
 * move game time.
 */
#include "engine/frame/Clock.h"

#include <chrono>

namespace engine {
namespace {
int64_t SteadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

RealClock::RealClock() : origin_(SteadyNanos()) {}

int64_t RealClock::Now() const { return SteadyNanos() - origin_; }

}  // namespace engine
