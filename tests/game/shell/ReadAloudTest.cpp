/*
 * Catches what the game sends to be read aloud by way of the log: a sink put in for the test
 * collects the lines that start with "read aloud: ", and the checks work on that list. One test
 * follows the option from off to on and off again. The other renders the first collected line to a
 * wave file, reads it back and measures its length and loudness.
 */
#include <cstring>
#include <fstream>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/audio/WaveFile.h"
#include "engine/speech/SpeechSynthesizer.h"
#include "game/media/ReadAloud.h"
#include "game/startup/Core.h"
#include "ShellFixture.h"

namespace {

using shelltest::ShellTest;

class ReadAloudTest : public ShellTest {
 protected:
  void SetUp() override {
    if (!shelltest::BundledStoryBuilt()) GTEST_SKIP() << "no bundled story in the data folder";
    // The lambda writes to spoken_ through this, so it must not stay installed after the test
    // object is gone.
    previous_ = engine::Log::SetSink([this](engine::LogLevel, std::string_view line) {
      constexpr std::string_view kPrefix = "read aloud: ";
      if (line.substr(0, kPrefix.size()) == kPrefix) spoken_.emplace_back(line.substr(kPrefix.size()));
    });
  }
  // Runs before the members are destroyed, so no log line can reach spoken_ too late.
  void TearDown() override { engine::Log::SetSink(previous_); }

  engine::Log::Sink previous_;
  std::vector<std::string> spoken_;
};

TEST_F(ReadAloudTest, EachNewMessageIsSpokenWithItsSpeakerOnlyWhileTheOptionIsOn) {
  Enter();
  Frames(600);
  EXPECT_TRUE(spoken_.empty()) << "read-aloud is off by default";

  Core::System().Accessibility.SetReadAloud(true);
  const int shownBefore = static_cast<int>(Chat().SaveChatDataList().size());
  ASSERT_TRUE(RunUntil([&] { return spoken_.size() >= 2; }, 20000)) << "nothing was spoken";
  // The chat must have moved on while the lines were spoken, not stood still with the option on.
  EXPECT_GT(static_cast<int>(Chat().SaveChatDataList().size()), shownBefore);
  // A bubble with a speaker is spoken as "Name: text".
  bool withSpeaker = false;
  for (const auto& line : spoken_) withSpeaker = withSpeaker || line.find(": ") != std::string::npos;
  EXPECT_TRUE(withSpeaker) << spoken_.front();

  Core::System().Accessibility.SetReadAloud(false);
  const size_t heard = spoken_.size();
  Frames(3000);
  EXPECT_EQ(spoken_.size(), heard);
}

TEST_F(ReadAloudTest, AMessageRendersToASoundFileThatIsNotSilent) {
  Enter();
  Core::System().Accessibility.SetReadAloud(true);
  ASSERT_TRUE(RunUntil([&] { return !spoken_.empty(); }, 20000));
  auto audio = engine::speech::Synthesize(spoken_.front(),
                                          vantor::media::ReadAloud::VoiceFor(vantor::util::DataManager::LanguageSetting()));
  ASSERT_TRUE(audio) << audio.ErrorMessage();
  const auto path = folder_ / "spoken.wav";
  {
    // The block closes the stream, so all the bytes are in the file before it is opened for
    // reading.
    std::ofstream out(path, std::ios::binary);
    out << engine::audio::MonoWaveBytes(audio.Value().samples, audio.Value().sampleRate);
  }
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // Also guards the size below: with fewer than 44 bytes the unsigned subtraction would wrap round
  // to a huge count.
  ASSERT_GT(bytes.size(), 44u);
  engine::speech::SpeechAudio back;
  back.sampleRate = audio.Value().sampleRate;
  // Takes 44 bytes of header and two bytes for each sample: a file of 16044 bytes gives 8000
  // samples.
  back.samples.resize((bytes.size() - 44) / 2);
  std::memcpy(back.samples.data(), bytes.data() + 44, back.samples.size() * 2);
  EXPECT_GT(back.Seconds(), 0.3);
  EXPECT_GT(engine::speech::RootMeanSquare(back), 0.02) << "the spoken message is silent: " << spoken_.front();
}

}  // namespace
