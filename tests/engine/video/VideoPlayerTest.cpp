/*
 * Checks clip playback and decoding against a small test clip of ten pictures lasting one second.
 * An engine on a manual clock is stepped frame by frame, so due pictures and callbacks can be
 * counted exactly: a picture lasts 0.1 s, or six engine frames. The player tests call Play, run
 * frames and then read the player's state along with the counts their callbacks left in a shared
 * record. The decoder is also driven directly, without an engine, for its timestamps, rewind and
 * sound.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/frame/Clock.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/video/VideoDecoder.h"

namespace {

using engine::video::VideoDecoder;
using engine::video::VideoPlayer;

// 64 x 48 pixels, 10 frames a second for 1 second (a test pattern), with a 440 Hz tone.
const std::string kClip = std::string(VELM_TEST_FIXTURES_DIR) + "/media/tiny_clip.webm";

// A null renderer gives a headless engine, where pictures are still decoded but no texture is
// made. The clock's 60 means each RunFrame moves time on by 1/60 s, which all the frame counts in
// these tests rely on.
std::unique_ptr<engine::Engine> MakeEngine(std::unique_ptr<engine::RenderDevice> renderer = nullptr) {
  return std::make_unique<engine::Engine>(
      std::make_unique<engine::NullPlatform>(engine::DeviceFacts{}, std::move(renderer)),
      std::make_unique<engine::ManualClock>(60));
}

// Tells apart how often a callback fired from when it last fired. The frame fields are overwritten
// by each call and mean something only once the matching count is above zero.
struct Events {
  int started = 0;
  int ended = 0;
  uint64_t startedFrame = 0;
  uint64_t endedFrame = 0;
};

// The callbacks keep references to the engine and the record, so both must be alive whenever the
// player fires them.
void Watch(VideoPlayer& player, engine::Engine& e, Events& events) {
  player.OnStarted = [&] {
    ++events.started;
    events.startedFrame = e.Time().frameCount;
  };
  player.OnEnded = [&] {
    ++events.ended;
    events.endedFrame = e.Time().frameCount;
  };
}

TEST(VideoPlayer, PlaysEveryFrameByTheEngineClockIntoATexture) {
  auto device = engine::sdl::SdlRenderDevice::Offscreen(64, 64);
  ASSERT_TRUE(device);
  // Ownership of the device moves into the engine on the next line; this pointer stays usable for
  // texture queries while the engine lives.
  engine::RenderDevice* raw = device.get();
  auto e = MakeEngine(std::move(device));
  e->RunFrame();
  VideoPlayer player(*e);
  Events events;
  Watch(player, *e, events);
  const uint64_t playFrame = e->Time().frameCount;
  player.Play(kClip, 0.5f);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(events.started, 0) << "started is reported in a later frame";

  e->RunFrame();
  EXPECT_EQ(events.started, 1);
  EXPECT_EQ(events.startedFrame, playFrame + 1);
  EXPECT_EQ(player.FramesShown(), 1);
  ASSERT_NE(player.Texture(), engine::kNoTexture);
  int w = 0, h = 0;
  ASSERT_TRUE(raw->TextureSize(player.Texture(), &w, &h));
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 48);
  EXPECT_EQ(player.Width(), 64);
  ASSERT_EQ(player.FramePixels().size(), 64u * 48u * 4u);
  EXPECT_EQ(player.FramePixels()[3], 255) << "opaque";
  EXPECT_TRUE(std::any_of(player.FramePixels().begin(), player.FramePixels().end(), [](uint8_t v) { return v > 200; }))
      << "a test pattern, not a blank picture";
  EXPECT_EQ(e->IdleBudget(), std::optional<int64_t>(0)) << "a playing clip keeps the loop awake";

  // Picture n is due n * 0.1 s after the start. At 30/60 = 0.5 s pictures 0 to 5 have come up,
  // which makes six.
  e->RunFrames(30);  // half a second: frames 0 .. 5 are due
  EXPECT_EQ(player.FramesShown(), 6);
  EXPECT_NEAR(player.PlaybackTime(), 0.5, 1e-9);

  // 59 frames after the start the time is about 0.983 s: the tenth picture came up at 0.9 s and
  // stays until 1.0 s, so the end is reported only by the 60th frame.
  e->RunFrames(29);
  EXPECT_EQ(player.FramesShown(), 10);
  EXPECT_EQ(events.ended, 0) << "the last picture has its full time";
  e->RunFrame();
  EXPECT_EQ(events.ended, 1);
  EXPECT_EQ(events.endedFrame, events.startedFrame + 60);
  EXPECT_FALSE(player.IsPlaying());
  e->RunFrames(10);
  EXPECT_EQ(events.started, 1);
  EXPECT_EQ(events.ended, 1);

  player.Release();
  EXPECT_EQ(player.Texture(), engine::kNoTexture);
  EXPECT_FALSE(raw->TextureSize(player.Texture(), &w, &h));
}

TEST(VideoPlayer, AClipThatCannotBeOpenedEndsInTheNextFrame) {
  // The random suffix keeps test runs at the same time from sharing one file.
  const auto junk = std::filesystem::temp_directory_path() / ("velm-junk-" + std::to_string(std::random_device{}()) + ".webm");
  // The temporary stream is closed at the end of this statement, so the bytes are on disk before
  // the player opens the file.
  std::ofstream(junk) << "this is not a video";
  for (const std::string& path : {junk.string(), std::string("no/such/clip.webm")}) {
    auto e = MakeEngine();
    e->RunFrame();
    VideoPlayer player(*e);
    Events events;
    Watch(player, *e, events);
    // The capture has to exist before Play, because the failure is logged during that call, while
    // OnEnded waits for the next frame.
    engine::LogCapture log;
    player.Play(path);
    EXPECT_EQ(events.ended, 0);
    EXPECT_TRUE(log.Contains(path)) << "the reason names the clip: " << log.Text();
    e->RunFrame();
    EXPECT_EQ(events.ended, 1) << path;
    EXPECT_EQ(events.started, 0);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Texture(), engine::kNoTexture);
  }
  std::filesystem::remove(junk);
}

TEST(VideoPlayer, StopLoopAndReplay) {
  auto e = MakeEngine();  // headless: decodes without a texture
  e->RunFrame();
  VideoPlayer player(*e);
  Events events;
  Watch(player, *e, events);

  player.SetLooping(true);
  player.Play(kClip);
  // One frame starts the clip, 60 play it through and 30 reach 0.5 s of the second pass: 10 + 6 =
  // 16 pictures. The count runs on across the loop, and neither OnEnded nor a second OnStarted is
  // fired at the wrap.
  e->RunFrames(1 + 60 + 30);  // once through, then half again
  EXPECT_EQ(events.ended, 0);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.FramesShown(), 16);
  EXPECT_EQ(player.Texture(), engine::kNoTexture);
  EXPECT_EQ(player.FramePixels().size(), 64u * 48u * 4u);

  // Sound can be expected only where an audio device opened; the check after Stop holds either
  // way.
  if (engine::audio::AudioDevice::IsOpen()) {
    EXPECT_TRUE(player.SoundIsPlaying()) << "the clip's sound plays on the (dummy) device";
  }
  player.Stop();
  EXPECT_FALSE(player.SoundIsPlaying());
  e->RunFrames(5);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(events.ended, 0) << "a stop is not an end";
  EXPECT_EQ(player.FramesShown(), 16);

  player.SetLooping(false);
  // A new Play counts pictures from zero again and reports a second start; 1 + 60 frames take it
  // exactly to its end.
  player.Play(kClip);
  e->RunFrames(61);
  EXPECT_EQ(player.FramesShown(), 10);
  EXPECT_EQ(events.started, 2);
  EXPECT_EQ(events.ended, 1);
}

TEST(VideoDecoder, ReadsSizeRateAndTheSoundTrack) {
  auto decoder = VideoDecoder::Open(kClip);
  ASSERT_TRUE(decoder.Ok()) << decoder.ErrorMessage();
  VideoDecoder& d = *decoder.Value();
  EXPECT_EQ(d.Width(), 64);
  EXPECT_EQ(d.Height(), 48);
  EXPECT_NEAR(d.FrameDuration(), 0.1, 1e-9);
  EXPECT_TRUE(d.HasAudio());

  int frames = 0;
  double pts = -1, last = -1;
  while (true) {
    // A failed result is a decoding error, while a good result holding false is the end of the
    // clip. The assertion leaves the test on an error, so the loop cannot spin on one.
    auto next = d.DecodeNextFrame(&pts);
    ASSERT_TRUE(next.Ok()) << next.ErrorMessage();
    if (!next.Value()) break;
    EXPECT_GT(pts, last);
    last = pts;
    ++frames;
  }
  EXPECT_EQ(frames, 10);
  EXPECT_NEAR(last, 0.9, 1e-6);
  ASSERT_TRUE(d.Rewind().Ok());
  auto first = d.DecodeNextFrame(&pts);
  ASSERT_TRUE(first.Ok() && first.Value());
  EXPECT_NEAR(pts, 0.0, 1e-9);

  // One picture has been decoded since the rewind, yet the whole sound track is still returned.
  auto pcm = d.DecodeAudio(44100, 2);
  ASSERT_TRUE(pcm.Ok()) << pcm.ErrorMessage();
  // The size counts single samples, two for each stereo frame, so one second is 44100 * 2 = 88200
  // values.
  EXPECT_NEAR(static_cast<double>(pcm.Value().size()) / (44100 * 2), 1.0, 0.05) << "one second of stereo";
  EXPECT_TRUE(std::any_of(pcm.Value().begin(), pcm.Value().end(), [](int16_t s) { return s > 2000; })) << "a tone";
}

}  // namespace

namespace {

TEST(VideoPlayer, WithoutPicturesAClipIsTimedByItsLength) {
  auto e = MakeEngine();
  e->RunFrame();
  VideoPlayer player(*e);
  Events events;
  Watch(player, *e, events);
  player.SetDecodesPictures(false);
  player.Play(kClip);
  e->RunFrame();
  EXPECT_EQ(events.started, 1);
  const uint64_t started = events.startedFrame;
  // 70 frames leave room for an end up to three frames late, at frame 63 after the start.
  e->RunFrames(70);
  EXPECT_EQ(events.ended, 1);
  // The clip lasts about a second by its file (the container counts its sound too): it ends
  // within a few frames of where a decoded one does (60 frames after it started).
  EXPECT_NEAR(static_cast<double>(events.endedFrame - started), 60.0, 3.0);
  EXPECT_EQ(player.FramesShown(), 0) << "no picture was decoded";
  EXPECT_EQ(player.Texture(), engine::kNoTexture);
}

}  // namespace
