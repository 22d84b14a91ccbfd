/*
 * The stem of each .tsv file picks its table format, and the built bytes are written under the
 * same stem with the ending .bytes; the first table without a format or with build errors fails
 * the test and stops the rest.
 */
#pragma once
// Compiles the fixture story's TSV sources (tests/fixtures/story) into a StreamingAssets folder
// with the table toolchain's formats.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/tables/TableCatalog.h"

namespace storytest {

inline void CompileFixtureStory(const std::filesystem::path& streamingAssets) {
  std::filesystem::create_directories(streamingAssets);
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VELM_TEST_FIXTURES_DIR) / "story")) {
    if (entry.path().extension() != ".tsv") continue;
    const std::string stem = entry.path().stem().string();
    const TableFormat* format = FindTableFormat(stem);
    // A fatal assertion returns from this function alone, so the calling test goes on unless it
    // checks for the failure itself.
    ASSERT_NE(format, nullptr) << stem;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<TsvError> errors;
    const std::vector<uint8_t> bytes = format->build(text.str(), entry.path().filename().string(), errors);
    ASSERT_TRUE(errors.empty()) << stem;
    std::ofstream out(streamingAssets / (stem + ".bytes"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

}  // namespace storytest
