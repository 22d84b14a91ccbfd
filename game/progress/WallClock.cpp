#include "game/progress/WallClock.h"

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
    return LocalTime(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday),
                     local.tm_hour, local.tm_min, local.tm_sec);
  }
};

std::shared_ptr<WallClock>& Slot() {
  static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
  return clock;
}

}  // namespace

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
