#pragma once
// Per-frame costs for anyone who wants to measure jank: how long the game worked in each frame
// (every phase but the present), how long the present took and how many draw calls the frame
// made. Times are wall-clock nanoseconds of the machine (also on the manual clock, where the
// game's own time is simulated). The engine fills it while one is attached (SetFrameRecorder);
// Write() saves the samples as tab-separated text with a summary in comment lines:
//
//   # frames 600 drawn 12
//   # work_ns p50 21000 p99 310000 max 1200000
//   # present_ns p50 0 p99 800000 max 900000
//   # texture_bytes max 52428800
//   frame	start_ns	work_ns	present_ns	draw_calls	texture_bytes	draw_ns
//   1	0	1200000	900000	85	41943040	800000
//
// texture_bytes is what the renderer held in textures after the frame (RenderDevice::TextureBytes:
// resident textures and the copies it keeps); 0 without a renderer. draw_ns is the part of the work
// spent in the draw phase (0 when the frame drew nothing), so a slow frame tells drawing from the
// rest of its work.
//
// The recorder keeps at most kMaxSamples frames (about an hour at 60 frames a second); later
// frames are counted but not kept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

struct FrameSample {
  uint64_t frame = 0;
  int64_t startNanos = 0;    // when the frame began, from the recorder's creation
  int64_t workNanos = 0;
  int64_t presentNanos = 0;  // 0 when the frame drew nothing
  uint32_t drawCalls = 0;
  uint64_t textureBytes = 0;
  int64_t drawNanos = 0;     // of workNanos, the draw phase
  bool drawn = false;
};

class FrameRecorder {
 public:
  static constexpr size_t kMaxSamples = 250'000;

  FrameRecorder();
  // The machine's steady clock in nanoseconds (what the engine measures frames with).
  static int64_t WallNanos();

  // Keeps the sample; its startNanos is taken as a WallNanos() value and kept relative.
  void Record(const FrameSample& sample);
  const std::vector<FrameSample>& Samples() const { return samples_; }
  uint64_t Frames() const { return frames_; }

  // The value at or below which the given fraction (0..1) of the kept frames' work times lie.
  int64_t WorkPercentile(double fraction) const;
  std::string Summary() const;
  // Writes the samples to the file, replacing it (an error names the file).
  Status Write(const std::string& path) const;

 private:
  std::vector<FrameSample> samples_;
  uint64_t frames_ = 0;
  int64_t origin_ = 0;
};

}  // namespace engine
