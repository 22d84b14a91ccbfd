/*
 * Builds a five-sample wave in memory and checks its header fields and last sample at their byte
 * offsets.
 */
#include "engine/audio/WaveFile.h"

#include <gtest/gtest.h>

namespace {

uint32_t ReadLittleEndian(const std::string& bytes, size_t at, int size) {
  uint32_t v = 0;
  // Without the uint8_t step a signed char such as 0x80, the high byte of -32768, would
  // sign-extend and set the bits above it.
  for (int i = 0; i < size; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  return v;
}

TEST(WaveFile, TheFileHoldsTheMonoSamplesAtTheirRate) {
  const std::string wave = engine::audio::MonoWaveBytes({0, 1000, -1000, 32767, -32768}, 22050);
  ASSERT_EQ(wave.size(), 44u + 10u);
  EXPECT_EQ(wave.substr(0, 4), "RIFF");
  EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(ReadLittleEndian(wave, 4, 4), 36u + 10u);
  EXPECT_EQ(ReadLittleEndian(wave, 22, 2), 1u);  // mono
  EXPECT_EQ(ReadLittleEndian(wave, 24, 4), 22050u);
  EXPECT_EQ(ReadLittleEndian(wave, 40, 4), 10u);
  EXPECT_EQ(static_cast<int16_t>(ReadLittleEndian(wave, 44 + 8, 2)), -32768);
}

}  // namespace
