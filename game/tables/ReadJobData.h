#pragma once
// One queued table read: the file and what to do with its bytes.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

struct ReadJobData {
  std::string tableDBPath;  // full path of the file
  std::string fileName;     // its name, for messages ("Achievement.bytes")
  std::function<void(std::span<const uint8_t>)> action;  // the parse action over the file's bytes
};
