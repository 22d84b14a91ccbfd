// The shared sound device: the asynchronous open reports once, on the main thread, in a later
// frame; a synchronous open waits for one under way; a device that is not allowed stays shut.
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"

namespace {

using engine::audio::AudioDevice;

class AudioDeviceTest : public ::testing::Test {
 protected:
  void TearDown() override { AudioDevice::SetAllowed(true); }

  bool RunUntil(const std::function<bool()>& predicate) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!predicate() && std::chrono::steady_clock::now() < deadline) {
      engine_.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return predicate();
  }

  engine::Engine engine_{std::make_unique<engine::NullPlatform>(), std::make_unique<engine::ManualClock>()};
};

TEST_F(AudioDeviceTest, AsynchronousOpenReportsOnceOnTheMainThreadInALaterFrame) {
  const std::thread::id mainThread = std::this_thread::get_id();
  int calls = 0;
  bool reported = false;
  bool onMain = false;
  AudioDevice::AcquireAsync(engine_, [&](bool open) {
    ++calls;
    reported = open;
    onMain = std::this_thread::get_id() == mainThread;
  });
  EXPECT_EQ(calls, 0) << "never from inside the call";
  ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
  EXPECT_TRUE(onMain);
  EXPECT_EQ(reported, AudioDevice::IsOpen());
  EXPECT_FALSE(AudioDevice::IsOpening());

  // A second user of an open device hears in a later frame too.
  int second = 0;
  AudioDevice::AcquireAsync(engine_, [&](bool) { ++second; });
  EXPECT_EQ(second, 0);
  engine_.RunFrame();
  EXPECT_EQ(second, 1);
  AudioDevice::Release();
  AudioDevice::Release();
  EXPECT_FALSE(AudioDevice::IsOpen());
  engine_.RunFrames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(AudioDeviceTest, SynchronousOpenAndReleaseWaitForAnOpenUnderWay) {
  int calls = 0;
  AudioDevice::AcquireAsync(engine_, [&](bool) { ++calls; });
  const bool open = AudioDevice::Acquire();  // joins the worker instead of racing it
  EXPECT_FALSE(AudioDevice::IsOpening());
  EXPECT_EQ(open, AudioDevice::IsOpen());
  EXPECT_EQ(calls, 1) << "the waiting user is told when the open is taken over";
  AudioDevice::Release();
  AudioDevice::Release();

  // Released before its completion ran: the completion still runs once, the stale one in the
  // queue does nothing.
  int released = 0;
  AudioDevice::AcquireAsync(engine_, [&](bool) { ++released; });
  AudioDevice::Release();
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(AudioDevice::IsOpen());
  engine_.RunFrames(3);
  EXPECT_EQ(released, 1);
}

TEST_F(AudioDeviceTest, ADeviceThatIsNotAllowedStaysShut) {
  AudioDevice::SetAllowed(false);
  bool reported = true;
  int calls = 0;
  AudioDevice::AcquireAsync(engine_, [&](bool open) {
    ++calls;
    reported = open;
  });
  EXPECT_FALSE(AudioDevice::IsOpening()) << "no worker starts";
  engine_.RunFrame();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(reported);
  EXPECT_FALSE(AudioDevice::Acquire());
  AudioDevice::Release();
  AudioDevice::Release();
}

}  // namespace
