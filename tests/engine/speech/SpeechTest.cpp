/*
 * Turns text into audio with real voices and checks the result by length and loudness. Synthesize
 * works directly and answers a result or an error. SpeechWorker does the same in the background
 * and hands its result to a MainThreadQueue, where the callback waits until the queue is drained.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "engine/frame/MainThreadQueue.h"
#include "engine/speech/SpeechSynthesizer.h"

namespace {

using engine::speech::SpeechAudio;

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
    // Length alone would also pass for silence, so the loudness is checked as well.
    EXPECT_GT(engine::speech::RootMeanSquare(audio.Value()), 0.02) << c.voice << " is nearly silent";
  }
}

TEST(Speech, AnUnknownVoiceIsAnErrorNamingIt) {
  auto audio = engine::speech::Synthesize("hello", "no-such-voice");
  ASSERT_FALSE(audio);
  EXPECT_NE(audio.ErrorMessage().find("no-such-voice"), std::string::npos) << audio.ErrorMessage();
}

TEST(Speech, TheWorkerHandsItsResultToTheMainThreadAndDropsItOnceGone) {
  // Declared outside the block so that it outlives the worker, which posts to it.
  engine::MainThreadQueue queue;
  int heard = 0;
  {
    engine::speech::SpeechWorker worker(queue);
    worker.SpeakAsync("one", "en-us", 175, [&](engine::Result<SpeechAudio> audio) {
      EXPECT_TRUE(audio);
      ++heard;
    });
    // Polls for up to 5 s, 500 times 10 ms, and stops as soon as a result is queued.
    for (int i = 0; i < 500 && !queue.HasPending(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(queue.HasPending());
    EXPECT_EQ(heard, 0) << "the result runs only when the main thread drains its queue";
    queue.Drain();
    EXPECT_EQ(heard, 1);
    worker.SpeakAsync("two", "en-us", 175, [&](engine::Result<SpeechAudio>) { ++heard; });
    // Waiting here lets the second result reach the queue before the worker is destroyed, so the
    // drain below meets a queued callback that must not run.
    for (int i = 0; i < 500 && !queue.HasPending(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  queue.Drain();  // the worker is gone: its late result is dropped
  EXPECT_EQ(heard, 1);
}

}  // namespace
