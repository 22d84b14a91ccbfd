#pragma once
// The player's comfort options: text size, reading mode, reduced motion, read-aloud, high
// contrast and sound captions. Each is kept in the preferences store under its own key and is
// off (or at 100% text) by default, so a player who never opens them gets the game unchanged.
//
// Screens that depend on an option read it when they build and subscribe to hear later
// changes; Subscribe returns a token that Unsubscribe takes, so a screen that goes away stops
// listening. Listeners run on the main thread, in the order they subscribed.
#include <functional>
#include <map>

namespace Manager {

class AccessibilityOptions {
 public:
  static constexpr const char* TextSizeStepKey = "AccessibilityTextSizeStep";
  static constexpr const char* ReadingModeKey = "AccessibilityReadingMode";
  static constexpr const char* ReducedMotionKey = "AccessibilityReducedMotion";
  static constexpr const char* ReadAloudKey = "AccessibilityReadAloud";
  static constexpr const char* HighContrastKey = "AccessibilityHighContrast";
  static constexpr const char* CaptionsKey = "AccessibilityCaptions";

  // Text size steps 0..3: 85%, 100% (the default), 125%, 150%.
  static constexpr int TEXT_SIZE_STEPS = 4;
  static constexpr int DEFAULT_TEXT_SIZE_STEP = 1;
  // The scale of a step; a step out of range reads as the default one.
  static float TextScaleOfStep(int step);

  enum class Option { TextSize, ReadingMode, ReducedMotion, ReadAloud, HighContrast, Captions };
  using Listener = std::function<void(Option)>;

  // The stored step, clamped to 0..3 (a damaged value gives the default).
  int TextSizeStep() const;
  void SetTextSizeStep(int step);
  float TextScale() const { return TextScaleOfStep(TextSizeStep()); }

  bool ReadingMode() const;
  void SetReadingMode(bool on);
  bool ReducedMotion() const;
  void SetReducedMotion(bool on);
  bool ReadAloud() const;
  void SetReadAloud(bool on);
  bool HighContrast() const;
  void SetHighContrast(bool on);
  bool Captions() const;
  void SetCaptions(bool on);

  int Subscribe(Listener listener);
  void Unsubscribe(int token);

 private:
  void SetFlag(const char* key, Option option, bool on);
  void Notify(Option option);

  std::map<int, Listener> listeners_;
  int nextToken_ = 1;
};

}  // namespace Manager
