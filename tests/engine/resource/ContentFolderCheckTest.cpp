/*
 * Checks the verdict on a content folder: usable when it can be read and holds StreamingAssets,
 * otherwise an error that says what is wrong. Each test builds its folders under a random
 * temporary root, which the fixture removes afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/resource/ContentFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ContentFolderCheck : public ::testing::Test {
 protected:
  ContentFolderCheck() {
    std::random_device random;
    root_ = fs::temp_directory_path() / ("velm-content-" + std::to_string(random()));
    fs::create_directories(root_);
  }
  ~ContentFolderCheck() override {
    std::error_code ec;
    // Without its rights back, the locked folder could not be listed and removed. In tests that
    // never make it the call fails, and ec takes the error instead of an exception leaving the
    // destructor.
    fs::permissions(root_ / "locked", fs::perms::owner_all, ec);
    fs::remove_all(root_, ec);
  }
  fs::path root_;
};

TEST_F(ContentFolderCheck, SaysInOneSentenceWhichFolderIsMissingOrUnusable) {
  fs::create_directories(root_ / "good" / "StreamingAssets");
  fs::create_directories(root_ / "empty");
  std::ofstream(root_ / "file") << "x";
  struct Case {
    const char* folder;
    const char* says;  // empty: usable
  };
  const Case cases[] = {
      {"good", ""},
      {"absent", "is missing"},
      {"file", "is not a folder"},
      {"empty", "StreamingAssets is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string folder = (root_ / c.folder).string();
    const Status status = CheckContentFolder(folder);
    if (std::string(c.says).empty()) {
      EXPECT_TRUE(status.Ok()) << status.ErrorMessage();
      continue;
    }
    ASSERT_FALSE(status.Ok());
    EXPECT_NE(status.ErrorMessage().find(folder), std::string::npos) << status.ErrorMessage();
    EXPECT_NE(status.ErrorMessage().find(c.says), std::string::npos) << status.ErrorMessage();
  }
}

TEST_F(ContentFolderCheck, AFolderThatCannotBeReadIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  fs::create_directories(root_ / "locked" / "StreamingAssets");
  // Locked only after StreamingAssets is inside, since nothing could be created there later. With
  // that folder present, the missing rights are the only thing left to report.
  fs::permissions(root_ / "locked", fs::perms::none);
  const Status status = CheckContentFolder((root_ / "locked").string());
  ASSERT_FALSE(status.Ok());
  EXPECT_NE(status.ErrorMessage().find("cannot be read"), std::string::npos) << status.ErrorMessage();
}

}  // namespace
}  // namespace engine
