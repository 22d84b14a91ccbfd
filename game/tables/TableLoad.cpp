/*
 * Queues table files and reads them in a routine that parses each one into the registry. A loader
 * calls Read with its record type and file stem; Read builds a job whose action knows that type,
 * and Enqueue starts DoRead unless it is already running. DoRead requests all queued files
 * together, applies them in queue order, waits out the grace time and looks at the queue again
 * before it reports completion. The optional working_ marks a running routine, so one routine
 * serves all jobs queued meanwhile.
 */
#include "game/tables/TableLoad.h"

#include <chrono>
#include <memory>
#include <vector>

#include <span>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resource/AsyncRead.h"
#include "engine/resource/ContentFolder.h"
#include "game/tables/Table.h"
#include "game/tables/TableParser.h"

// Read appends the file name directly, so the closing "/" is required.
std::string TableLoad::DATA_PATH() { return engine::ContentPath("StreamingAssets") + "/"; }

template <class T>
void TableLoad::Read(const char* fileStem) {
  ReadJobData job;
  job.fileName = std::string(fileStem) + ".bytes";
  job.tableDBPath = DATA_PATH() + job.fileName;
  // The lambda keeps its own copy of the file name because the job is moved away below. It also
  // holds this, so the loader must outlive its queued jobs.
  job.action = [this, file = job.fileName](std::span<const uint8_t> bytes) {
    const size_t before = errors_.size();
    ParseIntoTable<T>(bytes, file, errors_);
    // errors_ collects over many files, so only the new entries are logged: with 2 before and 3
    // added, indexes 2 to 4.
    for (size_t i = before; i < errors_.size(); ++i) engine::Log::Error("table data error: ", errors_[i].Describe());
  };
  Enqueue(std::move(job));
}

void TableLoad::Enqueue(ReadJobData job) {
  jobs_.push_back(std::move(job));
  if (working_) return;
  working_ = engine::RoutineHandle{};  // marks the routine as running while it starts
  const engine::RoutineHandle handle = StartRoutine(DoRead());
  // DoRead resets working_ when it ends, which can happen before StartRoutine returns if no await
  // suspends it. Storing the handle then would leave IsWorking() true, and later jobs would wait
  // for a routine that is gone.
  if (working_) working_ = handle;
}

engine::Routine TableLoad::DoRead() {
  while (true) {
    if (jobs_.empty()) {
      // Reset before the callback, so that a load started inside it finds no running routine and
      // starts a new one; this one returns without looking at the queue again.
      working_.reset();
      // A copy: the callback may start the next load, which may set the slot again.
      if (std::function<void()> complete = readComplete_) complete();
      co_return;
    }
    bool lastSucceeded = false;
    // Every queued file is requested at once, so the reads overlap; they are applied in queue
    // order, as many in one frame as have arrived.
    struct Pending {
      ReadJobData job;
      std::optional<engine::Result<engine::FileBytes>> result;
      engine::AsyncReadHandle request;
    };
    // The callbacks and wait conditions hold raw Pending pointers. Each Pending is therefore
    // allocated on its own, so that its address stays the same while the vector grows.
    std::vector<std::unique_ptr<Pending>> batch;
    while (!jobs_.empty()) {
      auto pending = std::make_unique<Pending>();
      pending->job = std::move(jobs_.front());
      jobs_.pop_front();
      Pending* slot = pending.get();
      auto store = [slot](engine::Result<engine::FileBytes> r) { slot->result.emplace(std::move(r)); };
      slot->request = engine::ReadFileAsync(slot->job.tableDBPath, std::move(store));
      batch.push_back(std::move(pending));
    }
    for (auto& pending : batch) {
      if (!pending->result) {
        auto arrived = [slot = pending.get()] { return slot->result.has_value(); };
        co_await engine::Until{std::move(arrived)};
      }
      // Overwritten for each file, so the last file of the batch decides about the grace wait: if
      // A loads and B after it is missing, there is none.
      lastSucceeded = pending->result->Ok();
      if (lastSucceeded) {
        pending->job.action(std::span<const uint8_t>(pending->result->Value()));
      } else {
        // A skipped file adds nothing to errors_; the debug log is its only trace.
        engine::Log::Debug("table file skipped: ", pending->result->ErrorMessage());
      }
    }
    if (lastSucceeded) {
      // The elapsed time is measured instead of adding kGraceSeconds, so the total holds what the
      // wait really took.
      const auto graceStart = std::chrono::steady_clock::now();
      co_await engine::Seconds{kGraceSeconds};
      graceWallSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - graceStart).count();
    }
  }
}

// Loading adds to a table without emptying it. Without this call, the next chapter's records would
// join those of the last one, and pointers into either table end here.
void TableLoad::ClearChatDataTables() {
  Table::ChatData.Clear();
  Table::ChatLanguage.Clear();
}

// Inside the class the bare name means the loader method, so "::" is needed to reach the record
// type.
void TableLoad::Achievement() { Read<::Achievement>("Achievement"); }
void TableLoad::Character() { Read<::Character>("Character"); }
void TableLoad::Checkpoint() { Read<::Checkpoint>("Checkpoint"); }
void TableLoad::Credit() { Read<::Credit>("Credit"); }
void TableLoad::End() { Read<::End>("End"); }
void TableLoad::Events() { Read<::Events>("Events"); }
void TableLoad::History() { Read<::History>("History"); }
void TableLoad::Information() { Read<::Information>("Information"); }
void TableLoad::LanguageKOR() { Read<::Language>("LanguageKOR"); }
void TableLoad::Notification() { Read<::Notification>("Notification"); }
void TableLoad::PR() { Read<::PR>("PR"); }
void TableLoad::Prologue() { Read<::Prologue>("Prologue"); }
void TableLoad::Route() { Read<::Route>("Route"); }
void TableLoad::SettingValue() { Read<::SettingValue>("SettingValue"); }
void TableLoad::SourceList() { Read<::SourceList>("SourceList"); }
void TableLoad::Timeline() { Read<::Timeline>("Timeline"); }
void TableLoad::EndingList() { Read<::EndingList>("EndingList"); }

// For n = 3 this defines ChatData3(), which reads "ChatData3.bytes", and Chat3KOR(), which reads
// "Chat3KOR.bytes".
#define VELM_CHAPTER_LOADERS(n)                                  \
  void TableLoad::ChatData##n() { Read<::ChatData>("ChatData" #n); } \
  void TableLoad::Chat##n##KOR() { Read<::ChatLanguage>("Chat" #n "KOR"); }
VELM_CHAPTER_LOADERS(1)
VELM_CHAPTER_LOADERS(2)
VELM_CHAPTER_LOADERS(3)
VELM_CHAPTER_LOADERS(4)
VELM_CHAPTER_LOADERS(5)
VELM_CHAPTER_LOADERS(6)
VELM_CHAPTER_LOADERS(7)
VELM_CHAPTER_LOADERS(8)
VELM_CHAPTER_LOADERS(9)
VELM_CHAPTER_LOADERS(10)
VELM_CHAPTER_LOADERS(11)
VELM_CHAPTER_LOADERS(12)
VELM_CHAPTER_LOADERS(13)
VELM_CHAPTER_LOADERS(14)
VELM_CHAPTER_LOADERS(15)
VELM_CHAPTER_LOADERS(16)
#undef VELM_CHAPTER_LOADERS

const std::vector<TableLoad::LoaderEntry>& TableLoad::Loaders() {
// Name and method pointer come from one token and cannot drift apart. A loader left out of the
// list is unknown to FindLoader, and so to FindTableFormat.
#define L(name) {#name, &TableLoad::name}
  static const std::vector<LoaderEntry> loaders = {
      L(Achievement), L(Character),
      L(ChatData1), L(ChatData2), L(ChatData3), L(ChatData4), L(ChatData5), L(ChatData6), L(ChatData7),
      L(ChatData8), L(ChatData9), L(ChatData10), L(ChatData11), L(ChatData12), L(ChatData13), L(ChatData14),
      L(ChatData15), L(ChatData16),
      L(Chat1KOR), L(Chat2KOR), L(Chat3KOR), L(Chat4KOR), L(Chat5KOR), L(Chat6KOR), L(Chat7KOR), L(Chat8KOR),
      L(Chat9KOR), L(Chat10KOR), L(Chat11KOR), L(Chat12KOR), L(Chat13KOR), L(Chat14KOR), L(Chat15KOR),
      L(Chat16KOR),
      L(Checkpoint), L(Credit), L(End), L(Events), L(History), L(Information), L(LanguageKOR), L(Notification),
      L(PR), L(Prologue), L(Route), L(SettingValue), L(SourceList), L(Timeline), L(EndingList)};
#undef L
  return loaders;
}

// The match is exact, including case; the result is a member pointer, to be called on a TableLoad
// object.
TableLoad::Loader TableLoad::FindLoader(std::string_view name) {
  for (const LoaderEntry& entry : Loaders()) {
    if (name == entry.name) return entry.loader;
  }
  return nullptr;
}
