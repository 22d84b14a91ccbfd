#pragma once
// Limits of the engine in one place.
#include <cstddef>
#include <cstdint>

namespace engine::limits {

inline constexpr int kTargetFrameRate = 60;
// The reference canvas every layout is written in (portrait).
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;
// Default window size: half the reference canvas.
inline constexpr int kDefaultWindowWidth = 540;
inline constexpr int kDefaultWindowHeight = 960;
// The longest the window loop sleeps without an event before it looks again.
inline constexpr int64_t kMaxIdleWaitNanos = 1'000'000'000;

}  // namespace engine::limits
