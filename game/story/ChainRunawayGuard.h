#pragma once
// Stops a chat chain that runs on without ever waiting: a loop of records whose delay is 0 adds a
// cell a frame and grows the save without end. The interpreter notes every record it shows;
// a record that waits (a delay, a choice, a clip) starts the count again.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Format.h"

namespace vantor::ui {

class ChainRunawayGuard {
 public:
  static constexpr int kMaxRecordsWithoutWait = 1000;

  // Notes record `id`; false when it is the kMaxRecordsWithoutWait-th in a row that does not wait.
  bool Note(int id, bool waits) {
    if (waits) {
      count_ = 0;
      return true;
    }
    recent_[static_cast<size_t>(count_) % recent_.size()] = id;
    return ++count_ < kMaxRecordsWithoutWait;
  }
  void Reset() { count_ = 0; }

  // The records of the last stretch, in id order: the loop when there is one.
  std::string Records() const {
    const size_t n = std::min(recent_.size(), static_cast<size_t>(count_));
    std::vector<int> ids(recent_.begin(), recent_.begin() + static_cast<std::ptrdiff_t>(n));
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) text += engine::Concat(i ? ", " : "", ids[i]);
    return text;
  }

 private:
  int count_ = 0;
  std::array<int, 32> recent_{};
};

}  // namespace vantor::ui
