#pragma once
// Shared set-up of the table tests: a temporary content folder with a StreamingAssets folder,
// an engine on the manual clock, and a clean registry and manager.
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <chrono>
#include <vector>

#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/resource/ContentFolder.h"
#include "game/tables/BinaryWriter.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/FieldWriter.h"
#include "game/tables/Table.h"
#include "gtest/gtest.h"

class TempContentFolder {
 public:
  TempContentFolder() {
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() / ("velm-tables-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(root_ / "StreamingAssets");
    previous_ = engine::ContentFolder();
    engine::SetContentFolder(root_.string());
  }
  ~TempContentFolder() {
    engine::SetContentFolder(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  const std::filesystem::path& Root() const { return root_; }

  void WriteTable(const std::string& stem, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(root_ / "StreamingAssets" / (stem + ".bytes"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteText(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream out(root_ / relative, std::ios::binary);
    out << text;
  }

 private:
  std::filesystem::path root_;
  std::string previous_;
};

template <class T>
std::vector<uint8_t> BytesOf(const std::vector<T>& records) {
  BinaryWriter writer;
  for (const T& record : records) WriteRecord(record, writer);
  return writer.TakeBytes();
}

inline ChatData Chat(int num, std::vector<uint32_t> next = {}, int param1 = 0, std::string value1 = {}, int param2 = 0,
                     std::string value2 = {}) {
  ChatData data;
  data.num = num;
  data.type = 1;
  data.nextIndices = std::move(next);
  data.param1 = param1;
  data.value1 = std::move(value1);
  data.param2 = param2;
  data.value2 = std::move(value2);
  return data;
}

inline ChatLanguage ChatText(int num, std::string kor = "k", std::string eng = "e") {
  ChatLanguage text;
  text.num = num;
  text.kor = std::move(kor);
  text.eng = std::move(eng);
  return text;
}

// A clean registry, manager and engine for each test.
class TablesTest : public ::testing::Test {
 protected:
  TablesTest()
      : engine_(std::make_unique<engine::NullPlatform>(), std::make_unique<engine::ManualClock>()) {
    Table::ClearAll();
    DataBaseManager::ResetIns();
    DataBaseManager::Ins().Init();
  }
  ~TablesTest() override {
    DataBaseManager::ResetIns();
    Table::ClearAll();
  }
  // Runs frames until the flag is set; false when it never was within the frames.
  // File reads finish on a worker thread in real time, so each frame also gives it a moment.
  bool RunUntilSet(const bool& flag, uint64_t maxFrames = 2000) {
    for (uint64_t i = 0; i < maxFrames && !flag; ++i) RunOneFrame();
    return flag;
  }
  void RunOneFrame() {
    engine_.RunFrame();
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }

  TempContentFolder content_;
  engine::Engine engine_;
};
