/*
 * Builds a sound file in memory: a 44-byte header, then the samples, with numbers written low byte
 * first whatever the machine's own byte order.
 */
#include "engine/audio/WaveFile.h"

namespace engine::audio {
namespace {

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string MonoWaveBytes(const std::vector<int16_t>& samples, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  const uint32_t rate = static_cast<uint32_t>(sampleRate);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out the tag and itself: 100 samples are 200 data bytes, so 236 is
  // written.
  PutLittleEndian(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLittleEndian(out, 16, 4);        // format chunk size
  PutLittleEndian(out, 1, 2);         // PCM
  PutLittleEndian(out, 1, 2);         // mono
  PutLittleEndian(out, rate, 4);
  PutLittleEndian(out, rate * 2, 4);  // bytes a second
  PutLittleEndian(out, 2, 2);         // bytes a frame
  PutLittleEndian(out, 16, 2);        // bits a sample
  out += "data";
  PutLittleEndian(out, dataBytes, 4);
  // The cast keeps the two's complement bits: -2 goes out as FE FF.
  for (int16_t s : samples) PutLittleEndian(out, static_cast<uint16_t>(s), 2);
  return out;
}

}  // namespace engine::audio
