#pragma once
// The SQLite store: one database file in WAL mode. Saves from all request threads go to one
// writer thread that groups the saves waiting at that moment into one transaction, so one
// commit (and one sync of the log) acknowledges many saves; each waiting request returns only
// after its transaction committed. Loads read through a small pool of reader connections,
// which WAL lets run beside the writer. Checkpoints (copying the log back into the database
// file, with its own sync) run on a thread of their own once a second, so no save waits for one.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SaveStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace saveserver {

class SqliteSaveStore final : public SaveStore {
 public:
  static constexpr size_t kReaders = 8;
  static constexpr size_t kMaxSavesPerCommit = 1024;

  static engine::Result<std::unique_ptr<SqliteSaveStore>> Open(const std::string& path, bool syncEveryCommit = true);
  ~SqliteSaveStore() override;

  engine::Result<SaveOutcome> Save(const SaveRecord& record) override;
  engine::Result<std::optional<StoredSave>> Load(const std::string& gameServiceId,
                                                 const std::string& appUuid) override;
  engine::Result<StoreUsage> Usage() override;
  engine::Status Ping() override;
  std::string Describe() const override;

 private:
  struct Connection;
  struct PendingSave;

  explicit SqliteSaveStore(std::string path);
  void WriterLoop();
  void CheckpointLoop();
  void CommitBatch(std::vector<PendingSave*>& batch);
  Connection* AcquireReader();
  void ReleaseReader(Connection* reader);

  std::string path_;
  bool syncEveryCommit_ = true;
  std::unique_ptr<Connection> writer_;
  std::unique_ptr<Connection> checkpointer_;
  std::vector<std::unique_ptr<Connection>> readers_;

  std::mutex readerMutex_;
  std::condition_variable readerFree_;
  std::vector<Connection*> idleReaders_;

  std::mutex queueMutex_;
  std::condition_variable queueReady_;
  std::deque<PendingSave*> queue_;
  bool stopping_ = false;
  std::thread writerThread_;
  std::condition_variable checkpointWake_;
  std::thread checkpointThread_;
};

}  // namespace saveserver
