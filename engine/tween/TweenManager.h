#pragma once
// Runs every tween in the engine's tween phase, and keeps the frame loop awake while any runs
// (so an idle game stops drawing once its last tween ends); a tween with a step rate only asks
// for the frames it steps in. One manager per engine; the
// factory functions (Tweens.h) put their tweens on the current one. Under the engine's reduced
// motion policy (MotionPolicy.h) the step settles movement and endless loops instead of playing them.
#include <memory>
#include <optional>
#include <vector>

#include "engine/frame/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

class TweenManager {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The manager made last and not yet destroyed (asserts there is one).
  static TweenManager& Current();
  static TweenManager* CurrentOrNull();

  template <typename T, typename... Args>
  T& Make(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Add(std::move(owned));
    return ref;
  }
  Sequence& MakeSequence() { return Make<Sequence>(); }
  void Add(std::unique_ptr<Tween> tween);
  // Hands a running tween over to a sequence (nullptr if it is not a top-level tween here).
  std::unique_ptr<Tween> Release(Tween& tween);

  // Kills every tween linked to the target.
  int KillTarget(HandleTable::Id target, bool complete = false);
  void KillAll(bool complete = false);
  size_t Count() const;
  bool AnyPlaying() const;

  // One step of the tween phase (the engine calls it; benchmarks may too).
  void Step();

 private:
  struct Entry {
    std::unique_ptr<Tween> tween;
    bool fresh = true;  // shows its start this frame without advancing
    int64_t pending = 0;     // time not yet applied, for a tween with a step rate
    int64_t lastStepAt = 0;  // the engine's unscaled time of its last step
  };
  // When a tween next needs a frame: 0 for the next frame, a later unscaled time for tweens
  // with a step rate, nullopt when none plays.
  std::optional<int64_t> NextStepDue() const;
  Engine& engine_;
  std::vector<Entry> tweens_;
  std::vector<Entry> added_;  // made during a step; join at the next
  bool stepping_ = false;
  std::vector<Engine::HandlerId> handlers_;
  TweenManager* previous_ = nullptr;
};

}  // namespace engine::tween
