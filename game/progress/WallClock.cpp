/*
 * Holds the one clock in use and turns calendar fields into time points. Get() and Shared() read
 * whatever Set() last put in the slot, or the system clock until then. The system clock and the
 * text parser both build local times through LocalTime, so their results compare directly.
 */
#include "game/progress/WallClock.h"

#include <cstdio>
#include <ctime>

namespace vantor::util {
namespace {

class SystemWallClock final : public WallClock {
 public:
  TimePoint UtcNow() const override { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); }
  TimePoint LocalNow() const override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0: March 2026 arrives as 126 and 2.
    return LocalTime(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday),
                     local.tm_hour, local.tm_min, local.tm_sec);
  }
};

std::shared_ptr<WallClock>& Slot() {
  static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
  return clock;
}

}  // namespace

// The reference lasts only as long as something owns the clock, and Set() may release the last
// owner; hold Shared() to keep it longer.
const WallClock& WallClock::Get() { return *Slot(); }

void WallClock::Set(std::shared_ptr<WallClock> clock) {
  Slot() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

std::shared_ptr<WallClock> WallClock::Shared() { return Slot(); }

WallClock::TimePoint LocalTime(int year, unsigned month, unsigned day, int hour, int minute, int second) {
  using namespace std::chrono;
  const sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
  return date + hours{hour} + minutes{minute} + seconds{second};
}

}  // namespace vantor::util

namespace vantor::util {

std::optional<WallClock::TimePoint> ParseLocalTime(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  char sep = 0;
  int used = 0;
  // %n stores the characters consumed but is not counted in the result, so a full match gives 6.
  // "2026-03-05T10:00" ends at used = 16; with ":30" added, the second scan gives more = 3, and 16
  // + 3 must equal the length, which rejects trailing text.
  const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &used);
  if (n < 6 || (sep != 'T' && sep != ' ')) return std::nullopt;
  if (static_cast<size_t>(used) < text.size()) {
    int more = 0;
    if (std::sscanf(text.c_str() + used, ":%2d%n", &sec, &more) != 1 || static_cast<size_t>(used + more) != text.size())
      return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                         std::chrono::day{static_cast<unsigned>(d)}};
  if (!date.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec > 59) return std::nullopt;
  return LocalTime(y, static_cast<unsigned>(mo), static_cast<unsigned>(d), h, mi, sec);
}

}  // namespace vantor::util
