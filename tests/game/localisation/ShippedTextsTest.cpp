// Every compiled text table of the data folder has a text in each of the fourteen languages.
// (Passes while the story has no tables yet.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/localisation/LanguageColumn.h"
#include "game/tables/TableParser.h"
#include "game/tables/Table.h"

namespace {
namespace fs = std::filesystem;

template <class T>
void ExpectNoEmptyCells(const fs::path& path) {
  // Binary mode keeps the bytes as they are on disk, without line ending translation.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  const std::string bytes = content.str();
  std::vector<T> records;
  std::vector<TableLoadError> errors;
  // The parser hands over each record as an rvalue, so it is moved into the list and can be
  // checked after parsing.
  auto keep = [&records](T&& record) {
    records.push_back(std::move(record));
    return true;
  };
  const std::string file = path.filename().string();
  // The span only points into bytes, which therefore has to outlive this call.
  ParseRecords<T>(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), file, keep,
                  errors);
  // Parse errors are reported without stopping, so the records that were read are still checked.
  for (const TableLoadError& error : errors) ADD_FAILURE() << error.Describe();
  for (const T& record : records) {
    // The loop relies on the languages being numbered from 0 without gaps.
    for (int l = 0; l < vantor::data::kLanguageCount; ++l) {
      const auto language = static_cast<vantor::data::Languages>(l);
      EXPECT_FALSE(Manager::TextInLanguage(record, language).empty())
          << file << ": text " << record.num << " is empty in " << Manager::LanguageColumnName(language);
    }
  }
}

TEST(ShippedTexts, NoLanguageColumnIsEmpty) {
  const fs::path folder = fs::path(VELM_TEST_DATA_DIR) / "StreamingAssets";
  std::error_code error;
  if (!fs::is_directory(folder, error)) GTEST_SKIP() << "no compiled tables in " << folder;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".bytes") continue;
    // The stem decides the record type: LanguageKOR holds labels, and a name like ChatLanguageKOR
    // holds chat texts. Names starting with ChatData are left out, and so is every other table.
    if (stem == "LanguageKOR") {
      ExpectNoEmptyCells<Language>(entry.path());
    } else if (stem.starts_with("Chat") && !stem.starts_with("ChatData") && stem.ends_with("KOR")) {
      ExpectNoEmptyCells<ChatLanguage>(entry.path());
    }
  }
}

}  // namespace
