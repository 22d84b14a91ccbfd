#pragma once
// Reads table files one after another on the frame loop.
//
// Every loader (Achievement(), ChatData3(), ...) only enqueues the read of its file and starts
// the reading routine if none runs. The routine reads the queue off in order, each file through
// the engine's asynchronous file read; when the queue is empty after a successful read it waits
// 1.0 second (loaders that run during the wait join the same batch), then calls ReadComplete once.
// A missing or unreadable file is skipped and leaves its table without records from it.
//
// Data errors (a record cut short, a duplicate number where the table forbids one) are logged
// and kept in Errors(), naming the file, the record index and the byte offset; the batch still
// completes.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/frame/Engine.h"
#include "engine/routine/Routine.h"
#include "game/tables/ReadJobData.h"
#include "game/tables/TableLoadError.h"

class TableLoad : public engine::RoutineOwner {
 public:
  // The folder the table files are read from: the content folder's "StreamingAssets", followed
  // by "/". Computed from the current content folder at each call.
  static std::string DATA_PATH();

  // One loader per table file.
  void Achievement();
  void Character();
  void ChatData1();
  void ChatData2();
  void ChatData3();
  void ChatData4();
  void ChatData5();
  void ChatData6();
  void ChatData7();
  void ChatData8();
  void ChatData9();
  void ChatData10();
  void ChatData11();
  void ChatData12();
  void ChatData13();
  void ChatData14();
  void ChatData15();
  void ChatData16();
  void Chat1KOR();
  void Chat2KOR();
  void Chat3KOR();
  void Chat4KOR();
  void Chat5KOR();
  void Chat6KOR();
  void Chat7KOR();
  void Chat8KOR();
  void Chat9KOR();
  void Chat10KOR();
  void Chat11KOR();
  void Chat12KOR();
  void Chat13KOR();
  void Chat14KOR();
  void Chat15KOR();
  void Chat16KOR();
  void Checkpoint();
  void Credit();
  void End();
  void Events();
  void History();
  void Information();
  void LanguageKOR();
  void Notification();
  void PR();
  void Prologue();
  void Route();
  void SettingValue();
  void SourceList();
  void Timeline();
  void EndingList();

  using Loader = void (TableLoad::*)();
  struct LoaderEntry {
    const char* name;
    Loader loader;
  };
  // Every loader with its name, in declaration order.
  static const std::vector<LoaderEntry>& Loaders();
  // The loader of that name, or null.
  static Loader FindLoader(std::string_view name);

  // Empties Table::ChatData and Table::ChatLanguage.
  void ClearChatDataTables();

  size_t JobCount() const { return jobs_.size(); }
  bool IsWorking() const { return working_.has_value(); }


  // Called each time the queue has been worked off; a single slot that stays set.
  const std::function<void()>& ReadComplete() const { return readComplete_; }
  void SetReadComplete(std::function<void()> fn) { readComplete_ = std::move(fn); }

  // The data errors met since the last ClearErrors().
  const std::vector<TableLoadError>& Errors() const { return errors_; }
  void ClearErrors() { errors_.clear(); }

  // The grace wait after the last successful read of a batch.
  static constexpr double kGraceSeconds = 1.0;
  // The wall time spent in grace waits so far (start-up figures leave it out).
  double GraceWallSeconds() const { return graceWallSeconds_; }

 private:
  template <class T>
  void Read(const char* fileStem);
  void Enqueue(ReadJobData job);
  engine::Routine DoRead();

  std::deque<ReadJobData> jobs_;
  std::optional<engine::RoutineHandle> working_;
  std::function<void()> readComplete_;
  std::vector<TableLoadError> errors_;
  double graceWallSeconds_ = 0;
};
