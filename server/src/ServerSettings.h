#pragma once
// The save server's settings: the games it serves with their key material, and its limits.
// They come from a settings file (--settings FILE); the command line may override where it
// listens and which database it uses. The key material never appears in the log or answers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "game/cloudsave/Encryption.h"

namespace saveserver {

struct GameKeyMaterial {
  std::string gameServiceId;
  int keyId = 10;  // the KeyID requests must carry
  // SHA-256 of the key password, derived once at start-up from ENCRYPTION_KEY and PASSWORD.
  Harnwick::Library::Encryption::Key requestKey{};
};

struct ServerLimits {
  size_t maxBodyBytes = 1u << 20;
  // A request head (request line and header fields) larger than this is answered 431.
  size_t maxHeadBytes = 8192;
  // Connections open at once, in all and from one address. One more is answered
  // ConnectionOverflow and closed.
  size_t maxConnections = 4096;
  size_t maxConnectionsPerAddress = 32;
  // Requests one address may make, whatever they carry (wrong keys too).
  double addressRequestsPerSecond = 20.0;
  double addressBurst = 100.0;
  // Requests one device may make: a bucket of `deviceBurst` refilled at this rate.
  double deviceRequestsPerSecond = 2.0;
  double deviceBurst = 20.0;
  // Seconds a whole request head may take from its first byte, and a whole body (or answer).
  int requestHeadSeconds = 5;
  int readTimeoutSeconds = 10;
  // Seconds a connection may wait idle for its next request.
  int keepAliveSeconds = 5;
  // Threads that run the requests' database work.
  size_t workerThreads = 64;
};

// What the saves may take: slots (one per game and device) and bytes of saved data in all,
// and the new slots one address may make (a bucket of `addressNewSlotBurst` refilled at
// `addressNewSlotsPerHour`). A save beyond them is answered ConnectionOverflow.
struct StorageQuota {
  uint64_t maxSlots = 1'000'000;
  uint64_t maxStoredBytes = uint64_t{16} << 30;
  double addressNewSlotsPerHour = 20.0;
  double addressNewSlotBurst = 20.0;
};

struct ServerSettings {
  std::string host = "127.0.0.1";
  int port = 8787;
  // A SQLite file path, or a postgresql:// address.
  std::string database = "velm-save-server.sqlite3";
  // "FULL" (default) or "NORMAL": see StoreOptions.
  std::string sqliteSynchronous = "FULL";
  std::vector<GameKeyMaterial> games;
  ServerLimits limits;
  // A folder served read-only under /content/ (the cross-promotion list and its pictures); empty
  // serves nothing. A relative path in a settings file is taken from the file's own folder.
  std::string contentFolder;
  StorageQuota quota;

  static engine::Result<ServerSettings> LoadFile(const std::string& path);
  static engine::Result<ServerSettings> Parse(const std::string& text, const std::string& origin);

  const GameKeyMaterial* FindGame(const std::string& gameServiceId) const;
};

// True for a postgresql:// or postgres:// address and for a libpq key=value connection string
// ("host=db dbname=velm password=…"), as libpq's own parser reads them.
bool IsPostgresAddress(const std::string& address);
// The database address fit for the log: a PostgreSQL address as libpq parsed it, with the value
// of every secret option (password, sslpassword, …) replaced by ***; a SQLite path unchanged.
std::string RedactDatabaseAddress(const std::string& address);

}  // namespace saveserver
