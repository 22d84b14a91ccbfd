/*
 * Sends each message to the installed sink or, without one, to standard error. One mutex guards
 * the sink and the minimum level, so lines from several threads do not mix.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}
// Created on first use, so logging works even from another file's static initialisers.
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
LogLevel& MinimumLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(LogMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(LogMutex());
  MinimumLevel() = level;
}

void Log::Write(LogLevel level, std::string_view message) {
  // Held while the sink runs: a sink that logs or replaces the sink would lock the same mutex
  // twice.
  std::lock_guard lock(LogMutex());
  if (CurrentSink()) {
    CurrentSink()(level, message);
    return;
  }
  // The minimum level filters standard error only; a sink receives every level.
  if (level < MinimumLevel()) return;
  std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, std::string_view message) {
    text_ += LogLevelName(level);
    text_ += ": ";
    text_ += message;
    text_ += '\n';
  });
}

// Nested captures must end in reverse order, or an outdated sink is put back.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

}  // namespace engine
