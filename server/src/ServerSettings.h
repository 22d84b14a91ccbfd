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
  size_t maxConnections = 128;
  // Requests one device may make: a bucket of `deviceBurst` refilled at this rate.
  double deviceRequestsPerSecond = 2.0;
  double deviceBurst = 20.0;
  int readTimeoutSeconds = 10;
  int keepAliveSeconds = 5;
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

  static engine::Result<ServerSettings> LoadFile(const std::string& path);
  static engine::Result<ServerSettings> Parse(const std::string& text, const std::string& origin);

  const GameKeyMaterial* FindGame(const std::string& gameServiceId) const;
};

// The database address with any password taken out, fit for the log.
std::string RedactDatabaseAddress(const std::string& address);

}  // namespace saveserver
