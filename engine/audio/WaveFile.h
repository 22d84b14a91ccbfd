#pragma once
// The bytes of a RIFF/WAVE file holding 16-bit PCM mono samples: what the mixer loads from
// memory (a spoken line) and what tests write as sound files.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

std::string MonoWaveBytes(const std::vector<int16_t>& samples, int sampleRate);

}  // namespace engine::audio
