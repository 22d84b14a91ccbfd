/*
 * Drives the audio manager with short WAV files in a temporary content folder, on a null platform
 * and a manual clock that moves a sixtieth of a second per frame. Delays, fades and music time can
 * therefore be checked by counting frames: 30 frames are half a second. Opening the sound device
 * is the exception, since it runs on a worker thread and has to be awaited in real time. The
 * expectations on state and gain hold with or without a device. The configuration cases at the end
 * need neither engine nor files.
 */
#include "engine/audio/AudioManager.h"
#include "engine/audio/WaveFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/frame/Clock.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/resource/ContentFolder.h"

namespace {

using engine::audio::AudioConfig;
using engine::audio::AudioManager;
using engine::audio::MusicState;

// The volumes are chosen to tell the factors of the gain apart: bgm_intro plays at 0.5 * 0.8 =
// 0.4. Sound_Category and bgm_daily leave their volume out to exercise the default of 1, and
// efm_click leaves out "loop".
constexpr const char* kConfig = R"({
  "categories": [{"name": "Music_Category", "volume": 0.5}, {"name": "Sound_Category"}],
  "audios": [
    {"id": "bgm_intro", "file": "Sounds/bgm_intro.wav", "category": "Music_Category", "loop": true, "volume": 0.8},
    {"id": "bgm_daily", "file": "Sounds/bgm_daily.wav", "category": "Music_Category", "loop": true},
    {"id": "efm_click", "file": "Sounds/efm_click.wav", "category": "Sound_Category"}
  ]})";

// Writes a mono 16-bit WAV of a quiet tone.
void WriteWav(const std::filesystem::path& path, double seconds) {
  const uint32_t rate = 22050;
  // Half a second gives 11025 samples.
  const auto samples = static_cast<uint32_t>(rate * seconds);
  std::vector<int16_t> pcm(samples);
  // 800 of at most 32767 keeps the tone quiet; 0.05 radians per sample at this rate is about 175
  // Hz.
  for (uint32_t i = 0; i < samples; ++i) pcm[i] = static_cast<int16_t>(800 * std::sin(i * 0.05));
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << engine::audio::MonoWaveBytes(pcm, static_cast<int>(rate));
}

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps runs at the same time from sharing, and deleting, one folder.
    root_ = std::filesystem::temp_directory_path() / ("velm-audio-" + std::to_string(std::random_device{}()));
    for (const char* name : {"bgm_intro", "bgm_daily", "efm_click"}) {
      WriteWav(root_ / "Sounds" / (std::string(name) + ".wav"), 0.5);
    }
    std::filesystem::create_directories(root_ / "AudioController");
    std::ofstream(root_ / "AudioController" / "AudioController.json") << kConfig;
    // The content folder outlives the fixture, so the former value is kept for TearDown; otherwise
    // later tests would look for content in a deleted folder.
    previousFolder_ = engine::ContentFolder();
    engine::SetContentFolder(root_.string());
    engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::NullPlatform>(),
                                               std::make_unique<engine::ManualClock>(60));
    engine_->RunFrame();
  }
  // The order matters: the manager was created on the engine, so it goes before the engine does,
  // and the files go last, when nothing plays from them any more.
  void TearDown() override {
    AudioManager::Destroy();
    engine_.reset();
    engine::SetContentFolder(previousFolder_);
    std::filesystem::remove_all(root_);
  }
  // Runs frames until the predicate holds, for at most ten seconds of the machine's time (the
  // device opens on a worker thread, whatever the manual clock says).
  bool RunUntil(const std::function<bool()>& predicate) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!predicate() && std::chrono::steady_clock::now() < deadline) {
      engine_->RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more, so a condition met by the very last frame counts even though the deadline
    // has passed.
    return predicate();
  }
  // Builds the manager straight from the text, without LoadAsync, so it is there at once and the
  // test needs no frame or callback first.
  AudioManager& Make() {
    auto config = AudioConfig::Parse(kConfig, "test");
    EXPECT_TRUE(config.Ok()) << config.ErrorMessage();
    return AudioManager::Create(*engine_, std::move(config).Value());
  }

  std::filesystem::path root_;
  std::string previousFolder_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(AudioManagerTest, CategoriesAndIds) {
  AudioManager& audio = Make();
  EXPECT_EQ(AudioManager::Instance(), &audio);
  EXPECT_TRUE(audio.HasCategory("Music_Category"));
  EXPECT_FLOAT_EQ(audio.CategoryVolume("Music_Category"), 0.5f);
  EXPECT_FLOAT_EQ(audio.CategoryVolume("Sound_Category"), 1.0f) << "volume defaults to 1";

  struct Case {
    float set;
    float expected;
  };
  // Volumes are held between 0 and 1. NaN is a case of its own because comparisons with it are
  // false, so a plain clamp would let it through into the gain; it has to become 0.
  for (const Case& c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-1.0f, 0.0f}, Case{NAN, 0.0f}}) {
    audio.SetCategoryVolume("Sound_Category", c.set);
    EXPECT_FLOAT_EQ(audio.CategoryVolume("Sound_Category"), c.expected) << c.set;
  }
  audio.SetCategoryVolume("Voice_Category", 0.3f);
  EXPECT_FALSE(audio.HasCategory("Voice_Category")) << "an unknown category is not made";
  EXPECT_FLOAT_EQ(audio.CategoryVolume("Voice_Category"), 0.0f);

  EXPECT_TRUE(audio.IsValidAudioId("efm_click"));
  EXPECT_FALSE(audio.IsValidAudioId(""));
  EXPECT_FALSE(audio.IsValidAudioId("efm_nothing"));
  // Play answers whether the id is known, so it is true on a machine without a sound device too.
  // Only the count of playing effects depends on the device.
  EXPECT_TRUE(audio.Play("efm_click"));
  if (audio.HasSound()) {
    EXPECT_EQ(audio.PlayingEffects(), 1u) << "the dummy driver plays in real time";
  }
  EXPECT_FALSE(audio.Play("efm_nothing"));
  EXPECT_FALSE(audio.Play(""));
  ASSERT_NE(audio.Item("bgm_intro"), nullptr);
  EXPECT_TRUE(audio.Item("bgm_intro")->loop);
  EXPECT_FALSE(audio.Item("efm_click")->loop);
}

TEST_F(AudioManagerTest, MusicIdCategoryRestartAndUnknownIds) {
  AudioManager& audio = Make();
  EXPECT_EQ(audio.CurrentMusicId(), "");
  EXPECT_EQ(audio.CurrentMusicCategory(), "");

  ASSERT_TRUE(audio.PlayMusic("bgm_intro"));
  EXPECT_EQ(audio.GetMusicState(), MusicState::Playing);
  EXPECT_EQ(audio.CurrentMusicId(), "bgm_intro");
  EXPECT_EQ(audio.CurrentMusicCategory(), "Music_Category");
  // Category volume times the volume of the item: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(audio.MusicGain(), 0.5f * 0.8f);
  audio.SetCategoryVolume("Music_Category", 1.0f);
  EXPECT_FLOAT_EQ(audio.MusicGain(), 0.8f) << "a category change reaches the playing music";

  // 120 frames are two seconds, four times the length of the file. Music time thus counts on
  // across loops and does not start over with each one.
  engine_->RunFrames(120);
  EXPECT_NEAR(audio.MusicTime(), 2.0, 1e-9);
  ASSERT_TRUE(audio.PlayMusic("bgm_intro"));
  EXPECT_NEAR(audio.MusicTime(), 0.0, 1e-9) << "the same track starts again";

  EXPECT_FALSE(audio.PlayMusic("bgm_nothing"));
  EXPECT_EQ(audio.CurrentMusicId(), "bgm_intro") << "an unknown id changes nothing";
  EXPECT_EQ(audio.GetMusicState(), MusicState::Playing);

  // The arguments after the id are volume, delay and start time. The gain is then 1.0 for the
  // category, 1 for the item by default and 0.5 from this call.
  ASSERT_TRUE(audio.PlayMusic("bgm_daily", 0.5f, 0.0f, 1.5f));
  EXPECT_EQ(audio.CurrentMusicId(), "bgm_daily");
  EXPECT_NEAR(audio.MusicTime(), 1.5, 1e-9) << "starts at the given time";
  EXPECT_FLOAT_EQ(audio.MusicGain(), 0.5f);
}

TEST_F(AudioManagerTest, DelayAndFadeOutFollowTheEngineClock) {
  AudioManager& audio = Make();
  audio.SetCategoryVolume("Music_Category", 1.0f);
  // A delay of 0.5 s is 30 frames: after 29 the music still waits, and the next frame starts it.
  // The id is already reported during the wait, while IsMusicPlaying is false.
  ASSERT_TRUE(audio.PlayMusic("bgm_daily", 1.0f, 0.5f));
  EXPECT_EQ(audio.GetMusicState(), MusicState::Delayed);
  EXPECT_EQ(audio.CurrentMusicId(), "bgm_daily");
  EXPECT_FALSE(audio.IsMusicPlaying());
  engine_->RunFrames(29);
  EXPECT_EQ(audio.GetMusicState(), MusicState::Delayed);
  engine_->RunFrame();
  EXPECT_EQ(audio.GetMusicState(), MusicState::Playing);

  audio.StopMusic(1.0f);
  EXPECT_EQ(audio.GetMusicState(), MusicState::FadingOut);
  // Half of a fade of 60 frames, so half the gain; the tolerance allows for rounding in the summed
  // frame times.
  engine_->RunFrames(30);
  EXPECT_NEAR(audio.MusicGain(), 0.5f, 1e-4);
  EXPECT_EQ(audio.CurrentMusicId(), "bgm_daily") << "still the music while it fades";
  engine_->RunFrames(30);
  EXPECT_EQ(audio.GetMusicState(), MusicState::Stopped);
  EXPECT_EQ(audio.CurrentMusicId(), "");

  // A stop then a play of the same track, as a restart does: the new one plays at once.
  ASSERT_TRUE(audio.PlayMusic("bgm_intro"));
  audio.StopMusic(1.0f);
  // Asked for while the first one is still fading. The full gain of 0.8 shows that nothing of the
  // old fade carries over to the new music.
  ASSERT_TRUE(audio.PlayMusic("bgm_intro"));
  EXPECT_EQ(audio.GetMusicState(), MusicState::Playing);
  EXPECT_FLOAT_EQ(audio.MusicGain(), 0.8f);
  audio.StopMusic(0);
  EXPECT_EQ(audio.GetMusicState(), MusicState::Stopped);

  // The fifth argument is the fade-in time, here 60 frames.
  ASSERT_TRUE(audio.PlayMusic("bgm_daily", 1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(audio.MusicGain(), 0.0f) << "a fade-in starts from silence";
  engine_->RunFrames(30);
  EXPECT_NEAR(audio.MusicGain(), 0.5f, 1e-4);
  // 70 frames in all, ten more than the fade needs: the gain must stop at 1 and not run past it.
  engine_->RunFrames(40);
  EXPECT_FLOAT_EQ(audio.MusicGain(), 1.0f);
  audio.StopMusic(0);
  audio.StopMusic(1.0f);
  EXPECT_EQ(audio.GetMusicState(), MusicState::Stopped) << "stopping nothing does nothing";
}

TEST_F(AudioManagerTest, LoadAsyncCompletesOnALaterFrame) {
  int calls = 0;
  bool ok = false;
  AudioManager::LoadAsync(*engine_, AudioManager::kConfigResource, [&](const engine::Status& status) {
    ++calls;
    ok = status.Ok();
  });
  // The callback must not run inside the call, and no manager exists until the frame that
  // completes the load. A caller can thus finish its own setup after LoadAsync returns.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(AudioManager::Instance(), nullptr);
  engine_->RunFrame();
  EXPECT_EQ(calls, 1) << "the next frame, whether the device has opened by then or not";
  EXPECT_TRUE(ok);
  ASSERT_NE(AudioManager::Instance(), nullptr);
  EXPECT_TRUE(AudioManager::Instance()->IsValidAudioId("bgm_intro"));
  // Music asked for while the device opens is kept and sounds once it is open.
  AudioManager::Instance()->PlayMusic("bgm_intro");
  // Waits for the end of opening, not for success, so the test also passes where no device can be
  // opened.
  ASSERT_TRUE(RunUntil([] { return !engine::audio::AudioDevice::IsOpening(); }));
  // Gives the manager one frame after the device has settled before its sound state is compared.
  engine_->RunFrame();
  EXPECT_EQ(AudioManager::Instance()->CurrentMusicId(), "bgm_intro");
  EXPECT_EQ(AudioManager::Instance()->HasSound(), engine::audio::AudioDevice::IsOpen());
  // Further frames must not report the same load again.
  engine_->RunFrames(3);
  EXPECT_EQ(calls, 1);

  // The entry has an id but no file, so the load has to fail while naming the entry. An existing
  // manager is already in place, which shows what a failed load does to it.
  std::ofstream(root_ / "AudioController" / "Broken.json") << R"({"categories": [], "audios": [{"id": "x"}]})";
  // Has to exist before the load, since the error is logged while the load completes.
  engine::LogCapture log;
  std::string message;
  AudioManager::LoadAsync(*engine_, "AudioController/Broken", [&](const engine::Status& status) {
    ++calls;
    message = status.Ok() ? "" : status.ErrorMessage();
  });
  engine_->RunFrame();
  EXPECT_EQ(calls, 2);
  EXPECT_NE(message.find("Broken.json: audios[0] (\"x\"): \"file\""), std::string::npos) << message;
  EXPECT_TRUE(log.Contains("Broken.json"));
  ASSERT_NE(AudioManager::Instance(), nullptr) << "the game runs on without sound";
  // The failed load has replaced the former manager: there is still an instance, but it no longer
  // knows the earlier ids.
  EXPECT_FALSE(AudioManager::Instance()->IsValidAudioId("bgm_intro"));
}

TEST(AudioConfig, BadConfigurationsNameWhatAndWhere) {
  // Each text has one fault, paired with the part of the message that locates it; positions count
  // from 0, so "categories[1]" is the second. A volume of 2 is refused here although
  // SetCategoryVolume clamps such values, and "loop": 1 does not count as true. The last text
  // breaks off early and must come back as an error result too.
  const struct {
    const char* text;
    const char* mentions;
  } cases[] = {
      {R"({"audios": []})", "\"categories\" must be a list"},
      {R"({"categories": [{"name": "A"}, {"name": "A"}], "audios": []})", "categories[1]: category \"A\" twice"},
      {R"({"categories": [{"name": "A", "volume": 2}], "audios": []})", "categories[0]: \"volume\""},
      {R"({"categories": [{"name": "A"}], "audios": [{"id": "x", "file": "x.ogg", "category": "B"}]})",
       "audios[0] (\"x\"): category \"B\" is not in"},
      {R"({"categories": [{"name": "A"}], "audios": [{"id": "x", "file": "../x.ogg", "category": "A"}]})",
       "leaves the content folder"},
      {R"({"categories": [{"name": "A"}], "audios": [{"id": "x", "file": "x.ogg", "category": "A", "loop": 1}]})",
       "\"loop\" must be true or false"},
      {R"({"categories": [{"name": "A"}], "audios": [{"id": "x", "file": "a.ogg", "category": "A"},
          {"id": "x", "file": "b.ogg", "category": "A"}]})", "audios[1] (\"x\"): audio id twice"},
      {R"({"categories": [], "audios": [)", "not valid JSON"},
  };
  for (const auto& c : cases) {
    // The name is used for the messages only; the text comes from the case, and no file of that
    // name is set up.
    auto parsed = AudioConfig::Parse(c.text, "AudioController.json");
    ASSERT_FALSE(parsed.Ok()) << c.text;
    EXPECT_NE(parsed.ErrorMessage().find("AudioController.json"), std::string::npos);
    EXPECT_NE(parsed.ErrorMessage().find(c.mentions), std::string::npos) << parsed.ErrorMessage();
  }
}

}  // namespace
