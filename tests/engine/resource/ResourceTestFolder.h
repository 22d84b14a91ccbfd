#pragma once
// A content folder made at test time: PNG files of given sizes and small text files, removed
// again when the test ends. Becomes the content folder while it lives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/resource/ContentFolder.h"
#include "engine/resource/ImageFile.h"

namespace velm_test {

class ResourceTestFolder {
 public:
  ResourceTestFolder() {
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() / ("velm-resource-" + std::to_string(random()));
    std::filesystem::create_directories(root_);
    previous_ = engine::ContentFolder();
    engine::SetContentFolder(root_.string());
  }
  ~ResourceTestFolder() {
    engine::SetContentFolder(previous_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // A PNG filled with one colour.
  void Png(const std::string& relative, int width, int height, uint32_t rgba = 0xff8040ff) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
      pixels[i] = static_cast<uint8_t>(rgba >> 24);
      pixels[i + 1] = static_cast<uint8_t>(rgba >> 16);
      pixels[i + 2] = static_cast<uint8_t>(rgba >> 8);
      pixels[i + 3] = static_cast<uint8_t>(rgba);
    }
    const auto path = Path(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    auto saved = engine::ImageFile::SavePNG(path, width, height, pixels.data());
    ASSERT_TRUE(saved.Ok()) << saved.ErrorMessage();
  }

  void File(const std::string& relative, const std::string& text) {
    const auto path = Path(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

 private:
  std::filesystem::path root_;
  std::string previous_;
};

}  // namespace velm_test
