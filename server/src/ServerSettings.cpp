/*
 * Turns JSON text into checked settings and tells PostgreSQL addresses from SQLite paths. The
 * first fault found comes back as an error that says where it lies, so a caller gets complete
 * settings or none; absent optional fields keep the defaults of the structs. Loading a file is
 * parsing plus resolving a relative content folder. The address helpers leave connection strings
 * to libpq, so choosing a store and redacting the log text rest on the same parser.
 */
#include "ServerSettings.h"

#include <filesystem>

#include <libpq-fe.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/Format.h"

namespace saveserver {
namespace {

using engine::Error;
using engine::Format;
using nlohmann::json;

// Absence is an error here, so Parse calls this for an optional field only after contains() has
// found it.
engine::Result<std::string> StringField(const json& object, const char* name, const std::string& where) {
  auto it = object.find(name);
  if (it == object.end()) return Error{Format("{0}: the field \"{1}\" is missing", where, name)};
  if (!it->is_string()) return Error{Format("{0}: the field \"{1}\" must be a string", where, name)};
  return it->get<std::string>();
}

// Leaves out untouched when the field is absent, which is how a default survives. T is deduced
// from out and both bounds together, so a call must give them one type: size_t{1} for a size_t
// field, 1.0 for a double.
template <typename T>
engine::Status NumberField(const json& object, const char* name, const std::string& where, T& out, T minimum,
                           T maximum) {
  auto it = object.find(name);
  if (it == object.end()) return {};
  if (!it->is_number() || it->is_boolean()) return Error{Format("{0}: \"{1}\" must be a number", where, name)};
  const double value = it->get<double>();
  // The range is checked on the double, before the cast, because casting a value that T cannot
  // hold is undefined. The bounds are inclusive: port 65535 passes, 70000 is refused.
  if (value < static_cast<double>(minimum) || value > static_cast<double>(maximum)) {
    return Error{Format("{0}: \"{1}\" must lie between {2} and {3}", where, name, minimum, maximum)};
  }
  out = static_cast<T>(value);
  return {};
}

}  // namespace

engine::Result<ServerSettings> ServerSettings::Parse(const std::string& text, const std::string& origin) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    return Error{Format("{0}: not valid JSON: {1}", origin, e.what())};
  }
  if (!root.is_object()) return Error{Format("{0}: the settings must be a JSON object", origin)};
  ServerSettings settings;
  if (root.contains("host")) {
    auto host = StringField(root, "host", origin);
    if (!host) return Error{host.ErrorMessage()};
    settings.host = host.Value();
  }
  if (auto status = NumberField(root, "port", origin, settings.port, 0, 65535); !status) return Error{status.ErrorMessage()};
  if (root.contains("database")) {
    auto database = StringField(root, "database", origin);
    if (!database) return Error{database.ErrorMessage()};
    settings.database = database.Value();
  }

  if (root.contains("sqliteSynchronous")) {
    auto sync = StringField(root, "sqliteSynchronous", origin);
    if (!sync) return Error{sync.ErrorMessage()};
    if (sync.Value() != "FULL" && sync.Value() != "NORMAL") {
      return Error{Format("{0}: \"sqliteSynchronous\" must be \"FULL\" or \"NORMAL\"", origin)};
    }
    settings.sqliteSynchronous = sync.Value();
  }

  if (root.contains("contentFolder")) {
    auto folder = StringField(root, "contentFolder", origin);
    if (!folder) return Error{folder.ErrorMessage()};
    settings.contentFolder = folder.Value();
  }

  auto games = root.find("games");
  if (games == root.end() || !games->is_array() || games->empty()) {
    return Error{Format("{0}: \"games\" must be a non-empty array of key material", origin)};
  }
  Harnwick::Library::Encryption encryption;
  for (size_t i = 0; i < games->size(); ++i) {
    const json& entry = (*games)[i];
    const std::string where = Format("{0}: games[{1}]", origin, i);
    if (!entry.is_object()) return Error{Format("{0}: must be an object", where)};
    GameKeyMaterial game;
    auto id = StringField(entry, "GAME_SERVICE_ID", where);
    auto encryptedKey = StringField(entry, "ENCRYPTION_KEY", where);
    auto password = StringField(entry, "PASSWORD", where);
    for (const auto* field : {&id, &encryptedKey, &password}) {
      if (!*field) return Error{field->ErrorMessage()};
    }
    if (id.Value().size() != 36) return Error{Format("{0}: \"GAME_SERVICE_ID\" must be a GUID of 36 characters", where)};
    game.gameServiceId = id.Value();
    if (auto status = NumberField(entry, "KEY_ID", where, game.keyId, 0, 1'000'000'000); !status) {
      return Error{status.ErrorMessage()};
    }
    try {
      // PASSWORD unlocks ENCRYPTION_KEY, and the text that comes out is turned into the request
      // key. Only that derived key goes into the settings; the decrypted text ends with this
      // block.
      const std::string keyPassword = encryption.Decrypt(encryptedKey.Value(), password.Value());
      game.requestKey = Harnwick::Library::Encryption::DoConvertPasswordToKey(keyPassword);
    } catch (const Harnwick::Library::EncryptionError&) {
      // The reason would say nothing useful and must not hint at the key: name the fields.
      return Error{Format("{0}: \"ENCRYPTION_KEY\" does not decrypt under \"PASSWORD\"", where)};
    }
    // Checked before the push, or the entry would find itself. FindGame returns the first match,
    // so a second entry with the same id could never be reached.
    if (settings.FindGame(game.gameServiceId)) {
      return Error{Format("{0}: the game-service id is listed twice", where)};
    }
    settings.games.push_back(game);
  }

  auto limits = root.find("limits");
  if (limits != root.end()) {
    const std::string where = origin + ": limits";
    if (!limits->is_object()) return Error{Format("{0}: must be an object", where)};
    ServerLimits& l = settings.limits;
    // The braced list runs every NumberField call, left to right, before the loop looks at a
    // status. With several bad limits the first one listed is reported, and values already written
    // to l vanish with the unreturned settings.
    for (engine::Status status :
         {NumberField(*limits, "maxBodyBytes", where, l.maxBodyBytes, size_t{1024}, size_t{1} << 30),
          NumberField(*limits, "maxHeadBytes", where, l.maxHeadBytes, size_t{1024}, size_t{1} << 20),
          NumberField(*limits, "maxConnections", where, l.maxConnections, size_t{1}, size_t{100'000}),
          NumberField(*limits, "maxConnectionsPerAddress", where, l.maxConnectionsPerAddress, size_t{1}, size_t{100'000}),
          NumberField(*limits, "addressRequestsPerSecond", where, l.addressRequestsPerSecond, 0.001, 1e7),
          NumberField(*limits, "addressBurst", where, l.addressBurst, 1.0, 1e7),
          NumberField(*limits, "deviceRequestsPerSecond", where, l.deviceRequestsPerSecond, 0.001, 1e6),
          NumberField(*limits, "deviceBurst", where, l.deviceBurst, 1.0, 1e6),
          NumberField(*limits, "requestHeadSeconds", where, l.requestHeadSeconds, 1, 3600),
          NumberField(*limits, "readTimeoutSeconds", where, l.readTimeoutSeconds, 1, 3600),
          NumberField(*limits, "keepAliveSeconds", where, l.keepAliveSeconds, 1, 3600),
          NumberField(*limits, "workerThreads", where, l.workerThreads, size_t{1}, size_t{1024})}) {
      if (!status) return Error{status.ErrorMessage()};
    }
  }

  auto quota = root.find("quota");
  if (quota != root.end()) {
    const std::string where = origin + ": quota";
    if (!quota->is_object()) return Error{Format("{0}: must be an object", where)};
    StorageQuota& q = settings.quota;
    // The largest bounds, 2^40 slots and 2^50 bytes, lie below 2^53, so NumberField's trip through
    // double keeps whole numbers exact.
    for (engine::Status status :
         {NumberField(*quota, "maxSlots", where, q.maxSlots, uint64_t{1}, uint64_t{1} << 40),
          NumberField(*quota, "maxStoredBytes", where, q.maxStoredBytes, uint64_t{1024}, uint64_t{1} << 50),
          NumberField(*quota, "addressNewSlotsPerHour", where, q.addressNewSlotsPerHour, 0.001, 1e9),
          NumberField(*quota, "addressNewSlotBurst", where, q.addressNewSlotBurst, 1.0, 1e9)}) {
      if (!status) return Error{status.ErrorMessage()};
    }
  }
  return settings;
}

engine::Result<ServerSettings> ServerSettings::LoadFile(const std::string& path) {
  auto text = engine::ReadWholeFile(path);
  if (!text) return Error{Format("{0}: cannot open the settings file", path)};
  auto settings = Parse(text.Value(), path);
  // With /etc/velm/settings.json, "content" becomes /etc/velm/content, whatever the working
  // directory. An empty value is left alone: joined to the path it would name the file's own
  // folder and turn serving on.
  if (settings && !settings.Value().contentFolder.empty()) {
    std::filesystem::path folder(settings.Value().contentFolder);
    if (folder.is_relative()) settings.Value().contentFolder = (std::filesystem::path(path).parent_path() / folder).string();
  }
  return settings;
}

// The pointer refers to an element of games: it dangles once that vector reallocates or the
// settings object goes away. Null means that no game has this id.
const GameKeyMaterial* ServerSettings::FindGame(const std::string& gameServiceId) const {
  for (const GameKeyMaterial& game : games) {
    if (game.gameServiceId == gameServiceId) return &game;
  }
  return nullptr;
}

namespace {

using ConnectionOptions = std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)>;

// libpq's reading of a connection string (URI or key=value), or null when it is not one.
// libpq's error text is dropped: it may quote the string, password included.
ConnectionOptions ParseConnectionString(const std::string& address) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(address.c_str(), &error);
  PQfreemem(error);
  return ConnectionOptions(options, &PQconninfoFree);
}

bool IsPostgresUri(const std::string& address) {
  return address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0;
}

}  // namespace

bool IsPostgresAddress(const std::string& address) {
  if (IsPostgresUri(address)) return true;
  // The search for '=' comes first because libpq also accepts an empty string, which must not
  // count as PostgreSQL. A file named a=b.sqlite3 still counts as SQLite: libpq knows no option
  // "a" and refuses it.
  return address.find('=') != std::string::npos && ParseConnectionString(address) != nullptr;
}

std::string RedactDatabaseAddress(const std::string& address) {
  if (!IsPostgresAddress(address)) return address;
  ConnectionOptions options = ParseConnectionString(address);
  // Reached by a malformed URI, whose prefix alone made it a PostgreSQL address. The text is
  // withheld, since without a parse nothing tells where a password sits in it.
  if (!options) return "(a PostgreSQL connection string libpq cannot read)";
  std::string shown;
  // libpq's array ends with a null keyword, and options the string did not set have no value. So
  // "host=db password=x" is shown as those two alone, the password as ***, in the order of libpq's
  // table.
  for (const PQconninfoOption* option = options.get(); option->keyword != nullptr; ++option) {
    if (option->val == nullptr) continue;
    if (!shown.empty()) shown += ' ';
    // libpq marks every option whose value is a secret with the display character '*'.
    const bool secret = option->dispchar != nullptr && option->dispchar[0] == '*';
    shown += Format("{0}={1}", option->keyword, secret ? std::string("***") : std::string(option->val));
  }
  return shown;
}

}  // namespace saveserver
