#include "game/startup/ChapterLoader.h"

#include <exception>
#include <filesystem>
#include <span>
#include <vector>
#include <string>

#include "engine/core/FileRead.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/config/Define.h"
#include "game/progress/DataManager.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"
#include "game/tables/TableCatalog.h"
#include "game/tables/TableLoadError.h"
#include "game/tables/TableLoad.h"

namespace {
constexpr int kMaxChapter = 16;
}

bool ChapterLoader::ChapterExists(int chapter) {
  // The loader knows the sixteen chapters the game can have; the content decides which it has.
  if (chapter < 1 || !TableLoad::FindLoader(engine::Format("ChatData{0}", chapter))) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(engine::Format("{0}ChatData{1}.bytes", TableLoad::DATA_PATH(), chapter), error);
}

namespace {

// The chapter's script as text rows (a header line, then one line per record, its number first);
// empty when it does not read whole.
std::string ScriptRows(int chapter) {
  if (!ChapterLoader::ChapterExists(chapter)) return {};
  const std::string stem = engine::Format("ChatData{0}", chapter);
  auto bytes = engine::ReadWholeFile(TableLoad::DATA_PATH() + stem + ".bytes");
  const TableFormat* format = FindTableFormat(stem);
  if (!bytes || bytes.Value().empty() || !format) return {};
  const std::string& text = bytes.Value();
  std::vector<TableLoadError> errors;
  std::string rows =
      format->dump(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), stem, errors);
  return errors.empty() ? rows : std::string();
}

}  // namespace

bool ChapterLoader::ChapterReadable(int chapter) { return !ScriptRows(chapter).empty(); }

bool ChapterLoader::ChapterHasRecord(int chatId) {
  const std::string rows = ScriptRows(vantor::global::Define::ChapterOf(chatId));
  return rows.find("\n" + std::to_string(chatId) + "\t") != std::string::npos;
}

int ChapterLoader::NearestAvailableChapter(int chapter) {
  if (ChapterExists(chapter)) return chapter;
  for (int c = std::min(chapter - 1, kMaxChapter); c >= 1; --c) {
    if (ChapterExists(c)) return c;
  }
  for (int c = std::max(chapter + 1, 1); c <= kMaxChapter; ++c) {
    if (ChapterExists(c)) return c;
  }
  return 0;
}

int ChapterLoader::PlayableIdInLoadedChapter(int id) {
  if (Table::ChatData.Find(id)) return id;
  int earlier = 0;
  int lowest = 0;
  for (const ::ChatData& r : Table::ChatData) {
    if (r.num < id && r.num > earlier) earlier = r.num;
    if (lowest == 0 || r.num < lowest) lowest = r.num;
  }
  return earlier != 0 ? earlier : lowest;
}

bool ChapterLoader::DoChapterLoad() {
  if (loading_) {
    engine::Log::Warning("A chapter load was asked for while one runs; it is refused");
    return false;
  }
  const int chapter = vantor::util::DataManager::Chapter();
  if (!ChapterExists(chapter)) {
    engine::Log::Warning("Chapter ", chapter, " has no tables; nothing is loaded");
    return false;
  }
  // The chat's routines hold records of the tables about to be cleared: they stop first, so a
  // chain still waiting in the old chapter can neither read freed records nor run beside the new one.
  if (hooks_.stopChat) hooks_.stopChat();
  DataBaseManager& db = DataBaseManager::Ins();
  db.Init();
  db.GetTableLoad()->ClearChatDataTables();
  loading_ = true;
  auto done = [this] { DoOnCallBackChapterLoad(); };
  try {
    db.ChapterDataLoad(chapter, std::move(done));
  } catch (const std::exception& error) {
    loading_ = false;
    engine::Log::Error("Chapter load failed: ", error.what());
    return false;
  }
  return true;
}

void ChapterLoader::DoOnCallBackChapterLoad() {
  loading_ = false;
  if (Table::ChatData.Empty()) {
    const std::string reason =
        engine::Format("the script of chapter {0} is missing or empty", vantor::util::DataManager::Chapter());
    engine::Log::Error("Chapter load failed: ", reason);
    if (hooks_.onFailed) hooks_.onFailed(reason);
    return;
  }
  ++completedLoads_;
  if (hooks_.onLoaded) hooks_.onLoaded();
}
