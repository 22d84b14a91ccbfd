#pragma once
// A timeline of tweens and callbacks, played as one tween (with its own delay, loops and
// callbacks). Append puts a tween after everything so far; Join plays it with the last appended
// one; Insert puts it at a time. A tween put in a sequence belongs to the sequence from then on.
// Callbacks run when the timeline first passes their time in each loop.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine::tween {

class Sequence : public Tween {
 public:
  Sequence() : Tween(0) {}

  Sequence& Append(Tween& tween);
  Sequence& Join(Tween& tween);
  Sequence& Insert(double atSeconds, Tween& tween);
  Sequence& AppendInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(double atSeconds, std::function<void()> fn);
  size_t ItemCount() const { return items_.size(); }

  // Takes ownership of a tween (the manager hands it over on Append and the like).
  Sequence& Insert(int64_t atNanos, std::unique_ptr<Tween> tween);

  void Rewind() override;

 protected:
  void Goto(int64_t position, int64_t loop) override;

 private:
  struct Item {
    int64_t start = 0;
    int64_t length = 0;             // the tween's length on the timeline, fixed when placed
    std::unique_ptr<Tween> tween;   // or a callback:
    std::function<void()> callback;
    bool fired = false;
  };
  void Place(int64_t start, std::unique_ptr<Tween> tween, std::function<void()> callback);

  std::vector<Item> items_;
  int64_t end_ = 0;          // the end of the timeline so far
  int64_t lastStart_ = 0;    // where the last appended item starts (for Join)
  int64_t lastLoop_ = 0;
};

}  // namespace engine::tween
