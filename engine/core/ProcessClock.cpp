/*
 * Measures the process's age and processor time with the system's clocks. The age is the time
 * since boot minus the process's start since boot; when either is unknown, a steady clock reading
 * from start-up serves as the origin.
 */
#include "engine/core/ProcessClock.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {

namespace {

// Taken during static initialisation, before any call from main.
const auto g_firstCall = std::chrono::steady_clock::now();

// The process's start in seconds after boot, from field 22 of /proc/self/stat; negative when unknown.
double StartAfterBootSeconds() {
  std::ifstream in("/proc/self/stat");
  std::string stat;
  if (!std::getline(in, stat)) return -1;
  // The command name (field 2) may hold spaces; the fields after it follow its closing bracket.
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  // Skips the bracket and the space after it, so the first word read is field 3.
  std::istringstream rest(stat.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && rest >> field; ++i) {
    if (i == 22) {
      // Field 22 counts clock ticks: 250 ticks at 100 a second are 2.5 seconds.
      const long ticks = sysconf(_SC_CLK_TCK);
      return ticks > 0 ? std::stod(field) / static_cast<double>(ticks) : -1;
    }
  }
  return -1;
}

}  // namespace

double MillisecondsSinceProcessStart() {
  // The start never changes, so /proc is read once.
  static const double start = StartAfterBootSeconds();
  timespec now{};
  if (start >= 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
    const double bootSeconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    return (bootSeconds - start) * 1000.0;
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_firstCall).count();
}

double ThreadCpuMilliseconds() {
  timespec used{};
  // A clock that cannot be read gives 0, not an error.
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used) != 0) return 0;
  return static_cast<double>(used.tv_sec) * 1000.0 + static_cast<double>(used.tv_nsec) / 1e6;
}

double ProcessCpuMilliseconds() {
  timespec used{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) return 0;
  return static_cast<double>(used.tv_sec) * 1000.0 + static_cast<double>(used.tv_nsec) / 1e6;
}

}  // namespace engine
