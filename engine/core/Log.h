#pragma once
// The log: one line per message, with a level, to standard error by default.
// Tests replace the sink to read what was logged.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Format.h"

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  // Replaces the sink; returns the previous one. An empty sink restores standard error.
  static Sink SetSink(Sink sink);
  static void SetMinimumLevel(LogLevel level);
  static void Write(LogLevel level, std::string_view message);

  template <typename... Args>
  static void Debug(const Args&... args) { Write(LogLevel::Debug, Concat(args...)); }
  template <typename... Args>
  static void Info(const Args&... args) { Write(LogLevel::Info, Concat(args...)); }
  template <typename... Args>
  static void Warning(const Args&... args) { Write(LogLevel::Warning, Concat(args...)); }
  template <typename... Args>
  static void Error(const Args&... args) { Write(LogLevel::Error, Concat(args...)); }
};

const char* LogLevelName(LogLevel level);

// Collects log lines while it lives (tests); restores the previous sink afterwards.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::string& Text() const { return text_; }
  bool Contains(std::string_view part) const { return text_.find(part) != std::string::npos; }

 private:
  Log::Sink previous_;
  std::string text_;
};

}  // namespace engine
