/*
 * Keeps the accessibility choices in the preferences store and tells subscribers which option
 * changed. Nothing is cached here: each getter reads the store, so a listener called from Notify
 * already sees the new value. The setters write first and notify afterwards, and skip both when
 * the stored value is already the wanted one.
 */
#include "game/progress/AccessibilityOptions.h"

#include <vector>

#include "engine/store/PreferencesStore.h"

namespace Manager {
namespace {

engine::PreferencesStore& Prefs() { return engine::PreferencesStore::Get(); }

constexpr float kTextScales[AccessibilityOptions::TEXT_SIZE_STEPS] = {0.85f, 1.0f, 1.25f, 1.5f};

}  // namespace

// A step outside the table falls back to the default step, so the index below stays in range.
float AccessibilityOptions::TextScaleOfStep(int step) {
  if (step < 0 || step >= TEXT_SIZE_STEPS) step = DEFAULT_TEXT_SIZE_STEP;
  return kTextScales[step];
}

// A stored step out of range reads as the default, whereas SetTextSizeStep moves one to the
// nearest end: -2 is stored as 0.
int AccessibilityOptions::TextSizeStep() const {
  const int step = Prefs().GetInt(TextSizeStepKey, DEFAULT_TEXT_SIZE_STEP);
  return step < 0 || step >= TEXT_SIZE_STEPS ? DEFAULT_TEXT_SIZE_STEP : step;
}

void AccessibilityOptions::SetTextSizeStep(int step) {
  if (step < 0) step = 0;
  if (step >= TEXT_SIZE_STEPS) step = TEXT_SIZE_STEPS - 1;
  // Without the HasKey test, a player's first choice would not be stored when it equals the
  // default. SetFlag follows the same rule, so choosing false for the first time is written and
  // notified.
  if (step == TextSizeStep() && Prefs().HasKey(TextSizeStepKey)) return;
  Prefs().SetInt(TextSizeStepKey, step);
  Notify(Option::TextSize);
}

bool AccessibilityOptions::ReadingMode() const { return Prefs().GetBool(ReadingModeKey, false); }
void AccessibilityOptions::SetReadingMode(bool on) { SetFlag(ReadingModeKey, Option::ReadingMode, on); }
bool AccessibilityOptions::ReducedMotion() const { return Prefs().GetBool(ReducedMotionKey, false); }
void AccessibilityOptions::SetReducedMotion(bool on) { SetFlag(ReducedMotionKey, Option::ReducedMotion, on); }
bool AccessibilityOptions::ReadAloud() const { return Prefs().GetBool(ReadAloudKey, false); }
void AccessibilityOptions::SetReadAloud(bool on) { SetFlag(ReadAloudKey, Option::ReadAloud, on); }
bool AccessibilityOptions::HighContrast() const { return Prefs().GetBool(HighContrastKey, false); }
void AccessibilityOptions::SetHighContrast(bool on) { SetFlag(HighContrastKey, Option::HighContrast, on); }
bool AccessibilityOptions::Captions() const { return Prefs().GetBool(CaptionsKey, false); }
void AccessibilityOptions::SetCaptions(bool on) { SetFlag(CaptionsKey, Option::Captions, on); }

void AccessibilityOptions::SetFlag(const char* key, Option option, bool on) {
  if (Prefs().HasKey(key) && Prefs().GetBool(key, false) == on) return;
  Prefs().SetBool(key, on);
  Notify(option);
}

int AccessibilityOptions::Subscribe(Listener listener) {
  const int token = nextToken_++;
  listeners_.emplace(token, std::move(listener));
  return token;
}

void AccessibilityOptions::Unsubscribe(int token) { listeners_.erase(token); }

void AccessibilityOptions::Notify(Option option) {
  // A listener may unsubscribe itself (or another) while it runs: call a copy of the tokens.
  std::vector<int> tokens;
  for (const auto& [token, listener] : listeners_) tokens.push_back(token);
  for (int token : tokens) {
    // Looked up again because an earlier listener may have removed this one. A listener added
    // during the round is not among the copied tokens and first hears the next change.
    auto it = listeners_.find(token);
    if (it != listeners_.end()) it->second(option);
  }
}

}  // namespace Manager
