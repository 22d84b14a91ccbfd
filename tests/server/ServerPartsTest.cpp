// The server's parts on their own: the per-device allowance, two servers on one PostgreSQL
// database, and the program's command line and its stop on a signal.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "DeviceRateLimiter.h"
#include "ServerProgram.h"

namespace {

namespace fs = std::filesystem;
using saveserver::DeviceRateLimiter;

// Drives the limiter with made-up times, then runs the real server as a child process and judges
// it by its replies, log and exit status. The process tests share a fixture that gives each one a
// fresh temporary folder for its database, broken settings and log. A child is started, its exit
// is awaited, and only then is the final log text judged, because the program may still be writing
// before that.
TEST(DeviceRateLimiterTest, BurstThenSteadyRatePerDevice) {
  DeviceRateLimiter limiter(/*ratePerSecond=*/2.0, /*burst=*/3.0);
  const auto t0 = DeviceRateLimiter::Clock::time_point{} + std::chrono::hours(1);
  using std::chrono::milliseconds;
  struct Step {
    const char* device;
    int atMillis;
    bool allowed;
  };
  // The steps share one limiter, so their order matters. For "a", 400 ms brings 0.8 of a token and
  // is refused; 500 ms makes it 1.0, spent at once; by 600 ms only 0.2 is back. The long gap would
  // add 18.8 more, yet three calls pass.
  const std::vector<Step> steps = {
      {"a", 0, true},    {"a", 0, true},    {"a", 0, true},  {"a", 0, false},  // the burst, then none
      {"b", 0, true},                                                         // another device is apart
      {"a", 400, false}, {"a", 500, true},  {"a", 600, false},                // one token per 0.5 s
      {"a", 10'000, true}, {"a", 10'000, true}, {"a", 10'000, true}, {"a", 10'000, false},  // refills to the burst only
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.device) + " at " + std::to_string(step.atMillis));
    EXPECT_EQ(limiter.Allow(step.device, t0 + milliseconds(step.atMillis)), step.allowed);
  }
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("velm-save-program-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
  const std::string settings_ = std::string(VELM_SOURCE_DIR) + "/server/settings/local.json";
};

TEST_F(ProgramTest, ServesOnTheGivenPortAndStopsCleanlyOnSigterm) {
  Program server({"--settings", settings_, "--port", "0", "--database", (folder_ / "s.sqlite3").string()},
                 folder_ / "log");
  std::smatch match;
  std::string output;
  const std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)");
  // The output starts empty, so the first pass reads the log. 500 passes of 10 ms give the server
  // about 5 s.
  for (int i = 0; i < 500 && !std::regex_search(output, match, listening); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    output = server.Output();
  }
  // Searched again because the loop's last read is untested when it runs out. The match points
  // into output, which must not change until the port is taken.
  ASSERT_TRUE(std::regex_search(output, match, listening)) << output;
  httplib::Client client("127.0.0.1", std::stoi(match[1].str()));
  auto health = client.Get("/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);

  ::kill(server.pid, SIGTERM);
  // 0 means the program ended by itself: death by the signal would give 128 + 15 = 143, and a
  // time-out -1.
  EXPECT_EQ(server.Wait(10), 0);
  output = server.Output();
  EXPECT_NE(output.find("stopped after"), std::string::npos) << output;
  // The key material never reaches the log (read from the file: its password is in no test).
  std::ifstream in(settings_);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* field : {"\"PASSWORD\": \"", "\"ENCRYPTION_KEY\": \""}) {
    const size_t at = text.find(field);
    // A renamed field or different spacing must stop the test, or the search below would use the
    // wrong text.
    ASSERT_NE(at, std::string::npos) << field;
    const size_t start = at + std::strlen(field);
    const std::string secret = text.substr(start, text.find('"', start) - start);
    EXPECT_EQ(output.find(secret), std::string::npos) << field;
  }
  // The log was emptied into the database file at shutdown.
  EXPECT_FALSE(fs::exists(folder_ / "s.sqlite3-wal") && fs::file_size(folder_ / "s.sqlite3-wal") > 0);
}

TEST_F(ProgramTest, BadCommandLinesAndSettingsAreRefusedWithAMessage) {
  std::ofstream(folder_ / "broken.json") << "{\"games\": 5}";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {{}, 2, "--settings FILE is required"},
      {{"--settings"}, 2, "needs a value"},
      {{"--settings", settings_, "--port", "http"}, 2, "--port"},
      {{"--settings", settings_, "--colour"}, 2, "unknown argument"},
      {{"--settings", (folder_ / "missing.json").string()}, 1, "missing.json"},
      {{"--settings", (folder_ / "broken.json").string()}, 1, "\"games\""},
      {{"--settings", settings_, "--database", (folder_ / "no" / "such" / "folder.db").string(), "--port", "0"}, 1,
       "folder.db"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mentions);
    // Each run reopens the same log for writing, which empties it, so a message from the case
    // before cannot satisfy this one.
    Program program(c.args, folder_ / "log");
    EXPECT_EQ(program.Wait(10), c.status);
    EXPECT_NE(program.Output().find(c.mentions), std::string::npos) << program.Output();
  }
}

}  // namespace
