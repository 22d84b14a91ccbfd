/*
 * Gives a test a directory of its own that exists from construction to destruction, and hands out
 * paths in it as strings.
 */
#pragma once
// Helpers for the store tests: a fresh temporary folder per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace storetest {

class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("velm-store-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload reports a filesystem error in ec instead of throwing, which would
    // end the process here.
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string Path() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace storetest
