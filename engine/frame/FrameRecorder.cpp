/*
 * Collects per-frame samples in memory and reduces them to percentiles, maxima and a text report.
 * Record turns absolute start times into offsets from the time taken at construction, so samples
 * must use the WallNanos clock. Summary and WorkPercentile compute their figures from the kept
 * samples, while the frame total also counts those dropped at the cap. Write puts the summary
 * ahead of one row per kept sample.
 */
#include "engine/frame/FrameRecorder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Picks the element at rank fraction * (n - 1), rounded to the nearest index, without
// interpolating: for four values and 0.5, 1.5 + 0.5 gives index 2, the third smallest. The vector
// is taken by value because nth_element reorders it.
int64_t Percentile(std::vector<int64_t> values, double fraction) {
  if (values.empty()) return 0;
  fraction = std::clamp(fraction, 0.0, 1.0);
  const size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
  return values[index];
}

template <typename Field>
std::string Line(const char* name, const std::vector<FrameSample>& samples, Field field) {
  std::vector<int64_t> values;
  values.reserve(samples.size());
  for (const FrameSample& s : samples) values.push_back(field(s));
  // max_element returns end() for an empty vector, which must not be dereferenced; a run without
  // drawn frames reports 0.
  const int64_t max = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
  std::ostringstream out;
  out << "# " << name << " p50 " << Percentile(values, 0.5) << " p99 " << Percentile(values, 0.99) << " max " << max
      << "\n";
  return out.str();
}

}  // namespace

FrameRecorder::FrameRecorder() : origin_(WallNanos()) {}

int64_t FrameRecorder::WallNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void FrameRecorder::Record(const FrameSample& sample) {
  ++frames_;
  // Past the cap frames_ goes on counting, so it can exceed Samples().size().
  if (samples_.size() >= kMaxSamples) return;
  samples_.push_back(sample);
  samples_.back().startNanos -= origin_;
}

int64_t FrameRecorder::WorkPercentile(double fraction) const {
  std::vector<int64_t> values;
  values.reserve(samples_.size());
  for (const FrameSample& s : samples_) values.push_back(s.workNanos);
  return Percentile(std::move(values), fraction);
}

std::string FrameRecorder::Summary() const {
  const size_t drawn = static_cast<size_t>(std::count_if(samples_.begin(), samples_.end(), [](const FrameSample& s) {
    return s.drawn;
  }));
  // Undrawn frames carry present and draw times of 0, which would pull those percentiles down.
  std::vector<FrameSample> drawnSamples;
  for (const FrameSample& s : samples_) {
    if (s.drawn) drawnSamples.push_back(s);
  }
  std::ostringstream out;
  out << "# frames " << frames_ << " drawn " << drawn << "\n";
  out << Line("work_ns", samples_, [](const FrameSample& s) { return s.workNanos; });
  out << Line("present_ns (drawn frames)", drawnSamples, [](const FrameSample& s) { return s.presentNanos; });
  out << Line("draw_ns (drawn frames)", drawnSamples, [](const FrameSample& s) { return s.drawNanos; });
  out << Line("draw_calls (drawn frames)", drawnSamples, [](const FrameSample& s) { return int64_t{s.drawCalls}; });
  uint64_t textureMax = 0;
  for (const FrameSample& s : samples_) textureMax = std::max(textureMax, s.textureBytes);
  out << "# texture_bytes max " << textureMax << "\n";
  return out.str();
}

Status FrameRecorder::Write(const std::string& path) const {
  // A measurement file, not a save: written in place, checked for errors.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return Error{path + ": cannot write the frame statistics: " + std::strerror(errno)};
  out << Summary() << "frame\tstart_ns\twork_ns\tpresent_ns\tdraw_calls\ttexture_bytes\tdraw_ns\n";
  for (const FrameSample& s : samples_) {
    out << s.frame << '\t' << s.startNanos << '\t' << s.workNanos << '\t' << s.presentNanos << '\t' << s.drawCalls
        << '\t' << s.textureBytes << '\t' << s.drawNanos << '\n';
  }
  // Flushing pushes the buffered text out now, so a failed write shows in the stream state tested
  // next.
  out.flush();
  if (!out) return Error{path + ": cannot write the frame statistics"};
  return {};
}

}  // namespace engine
