#pragma once
// A small seeded generator (SplitMix64) with its own float conversion, so the same seed gives the
// same numbers with any standard library. Draw each number in its own statement or declarator:
// the order of calls within one function call's arguments is up to the compiler.
#include <cstdint>
#include <string_view>

namespace artgen {

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  // Seeded from a name (FNV-1a), so each picture has its own stable sequence.
  static Random ForName(std::string_view name);

  uint64_t Next();
  // Uniform in [0, 1).
  float Unit() { return static_cast<float>(Next() >> 40) / 16777216.0f; }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  // Uniform integer in [lo, hi].
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }

 private:
  uint64_t state_;
};

}  // namespace artgen
