#pragma once
// The progress state's hook upward: what the screens want to hear about as it happens (an
// affection stat of a met character moved, an achievement was unlocked for the first time). The
// app's root sets the listener (the notification banner's queue); without one nothing is told.
#include <functional>

namespace vantor::util {

struct ProgressEventListener {
  std::function<void(int characterIndex, int delta)> statChanged;
  std::function<void(int achievementId)> achievementUnlocked;
};

class ProgressEvents {
 public:
  // Replaces the listener; an empty one silences the events.
  static void SetListener(ProgressEventListener listener) { listener_ = std::move(listener); }
  static void StatChanged(int characterIndex, int delta) {
    if (listener_.statChanged) listener_.statChanged(characterIndex, delta);
  }
  static void AchievementUnlocked(int achievementId) {
    if (listener_.achievementUnlocked) listener_.achievementUnlocked(achievementId);
  }

 private:
  static inline ProgressEventListener listener_;
};

}  // namespace vantor::util
