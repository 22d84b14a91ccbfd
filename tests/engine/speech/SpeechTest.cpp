#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "engine/frame/MainThreadQueue.h"
#include "engine/speech/SpeechSynthesizer.h"

namespace {

using engine::speech::SpeechAudio;

uint32_t ReadLittleEndian(const std::string& bytes, size_t at, int size) {
  uint32_t v = 0;
  for (int i = 0; i < size; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  return v;
}

TEST(Speech, EachVoiceSpeaksAudibleSpeech) {
  struct Case {
    const char* voice;
    const char* text;
  };
  const Case cases[] = {{"ko", "등대지기의 편지가 도착했어요."},
                        {"en-us", "The lamp keeper's letter has arrived."},
                        {"th", "จดหมายมาถึงแล้ว"},
                        {"ja", "てがみがとどきました"}};
  for (const Case& c : cases) {
    auto audio = engine::speech::Synthesize(c.text, c.voice);
    ASSERT_TRUE(audio) << c.voice << ": " << audio.ErrorMessage();
    EXPECT_GT(audio.Value().Seconds(), 0.5) << c.voice;
    EXPECT_GT(engine::speech::RootMeanSquare(audio.Value()), 0.02) << c.voice << " is nearly silent";
  }
}

TEST(Speech, AnUnknownVoiceIsAnErrorNamingIt) {
  auto audio = engine::speech::Synthesize("hello", "no-such-voice");
  ASSERT_FALSE(audio);
  EXPECT_NE(audio.ErrorMessage().find("no-such-voice"), std::string::npos) << audio.ErrorMessage();
}

TEST(Speech, TheWaveFileHoldsTheSamplesAtTheirRate) {
  SpeechAudio audio;
  audio.sampleRate = 22050;
  audio.samples = {0, 1000, -1000, 32767, -32768};
  const std::string wave = engine::speech::WaveBytes(audio);
  ASSERT_EQ(wave.size(), 44u + 10u);
  EXPECT_EQ(wave.substr(0, 4), "RIFF");
  EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(ReadLittleEndian(wave, 4, 4), 36u + 10u);
  EXPECT_EQ(ReadLittleEndian(wave, 22, 2), 1u);  // mono
  EXPECT_EQ(ReadLittleEndian(wave, 24, 4), 22050u);
  EXPECT_EQ(ReadLittleEndian(wave, 40, 4), 10u);
  EXPECT_EQ(static_cast<int16_t>(ReadLittleEndian(wave, 44 + 8, 2)), -32768);
}

TEST(Speech, TheWorkerHandsItsResultToTheMainThreadAndDropsItOnceGone) {
  engine::MainThreadQueue queue;
  int heard = 0;
  {
    engine::speech::SpeechWorker worker(queue);
    worker.SpeakAsync("one", "en-us", 175, [&](engine::Result<SpeechAudio> audio) {
      EXPECT_TRUE(audio);
      ++heard;
    });
    for (int i = 0; i < 500 && !queue.HasPending(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(queue.HasPending());
    EXPECT_EQ(heard, 0) << "the result runs only when the main thread drains its queue";
    queue.Drain();
    EXPECT_EQ(heard, 1);
    worker.SpeakAsync("two", "en-us", 175, [&](engine::Result<SpeechAudio>) { ++heard; });
    for (int i = 0; i < 500 && !queue.HasPending(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  queue.Drain();  // the worker is gone: its late result is dropped
  EXPECT_EQ(heard, 1);
}

}  // namespace
