// Asynchronous reads: the completion runs once, on the main thread, in a later frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/resource/AsyncRead.h"
#include "engine/resource/ContentFolder.h"

namespace {
namespace fs = std::filesystem;

// The content folder is a setting shared by the whole process, so the fixture points it at a
// folder of its own and puts the earlier one back when done. Completions are delivered by running
// frames of engine_, which is still alive while the destructor's body runs.
class AsyncReadTest : public ::testing::Test {
 protected:
  AsyncReadTest() : engine_(std::make_unique<engine::NullPlatform>(), std::make_unique<engine::ManualClock>()) {
    std::random_device seed;
    root_ = fs::temp_directory_path() / ("velm-asyncread-" + std::to_string(seed()) + std::to_string(seed()));
    fs::create_directories(root_ / "sub");
    // The explicit length keeps the zero byte; built from a plain C string, the content would end
    // after "ab".
    std::ofstream(root_ / "sub" / "file.bin", std::ios::binary) << std::string("ab\0c", 4);
    previous_ = engine::ContentFolder();
    engine::SetContentFolder(root_.string());
  }
  ~AsyncReadTest() override {
    engine::SetContentFolder(previous_);
    fs::remove_all(root_);
  }
  // Frames with a moment for the worker thread between them.
  void RunUntil(const std::function<bool()>& done) {
    // Gives up after 2000 frames, at least 0.4 s of sleeping, so a read that never completes fails
    // the checks that follow instead of hanging the test.
    for (int i = 0; i < 2000 && !done(); ++i) {
      engine_.RunFrame();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  engine::Engine engine_;
  fs::path root_;
  std::string previous_;
};

TEST_F(AsyncReadTest, DeliversTheBytesOnceOnTheMainThreadInALaterFrame) {
  engine_.RunFrame();
  const uint64_t askedIn = engine_.Time().frameCount;
  const auto mainThread = std::this_thread::get_id();
  int calls = 0;
  uint64_t deliveredIn = 0;
  std::string bytes;
  // The handle has to be kept for as long as the result is wanted: letting it go cancels the read,
  // as the next test shows.
  engine::AsyncReadHandle handle = engine::ReadContentFileAsync("sub/file.bin", [&](engine::Result<engine::FileBytes> r) {
    ++calls;
    deliveredIn = engine_.Time().frameCount;
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    ASSERT_TRUE(r.Ok()) << r.ErrorMessage();
    bytes.assign(r.Value().begin(), r.Value().end());
  });
  EXPECT_TRUE(handle.IsPending());
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the worker is done long before the next frame
  EXPECT_EQ(calls, 0) << "never inside the call that asked";
  RunUntil([&] { return calls > 0; });
  // The extra frames would bring out a second delivery.
  for (int i = 0; i < 10; ++i) engine_.RunFrame();
  EXPECT_EQ(calls, 1);
  EXPECT_GT(deliveredIn, askedIn);
  EXPECT_EQ(bytes, std::string("ab\0c", 4));
  EXPECT_FALSE(handle.IsPending());
}

TEST_F(AsyncReadTest, ErrorsNameTheFileAndCancelledReadsStaySilent) {
  std::vector<std::string> errors;
  auto keepError = [&](engine::Result<engine::FileBytes> r) {
    ASSERT_FALSE(r.Ok());
    errors.push_back(r.ErrorMessage());
  };
  engine::AsyncReadHandle missing = engine::ReadContentFileAsync("sub/none.bin", keepError);
  engine::AsyncReadHandle outside = engine::ReadContentFileAsync("../etc/passwd", keepError);
  engine::AsyncReadHandle absolute = engine::ReadContentFileAsync("/etc/passwd", keepError);
  int cancelledCalls = 0;
  {
    // The handle dies at the end of this block, before any frame has run. The file exists, so
    // without the cancelling its completion would be called and counted.
    engine::AsyncReadHandle cancelled =
        engine::ReadContentFileAsync("sub/file.bin", [&](engine::Result<engine::FileBytes>) { ++cancelledCalls; });
  }
  RunUntil([&] { return errors.size() == 3; });
  // RunUntil waits for the three errors only; these frames give a cancelled read that was
  // delivered after all the time to show up.
  for (int i = 0; i < 20; ++i) engine_.RunFrame();
  ASSERT_EQ(errors.size(), 3u);
  // Counts matching messages instead of looking at positions, so the order in which the reads
  // finish does not matter.
  const auto count = [&](const std::string& part) {
    return std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
  };
  // Only the missing file reports a failed opening; the two paths outside the folder are turned
  // down with a message of their own.
  EXPECT_EQ(count("cannot open"), 1);
  EXPECT_EQ(count("sub/none.bin"), 1);
  EXPECT_EQ(count("\"../etc/passwd\": not a path inside the content folder"), 1);
  EXPECT_EQ(count("\"/etc/passwd\": not a path inside the content folder"), 1);
  EXPECT_EQ(cancelledCalls, 0);
}

}  // namespace
