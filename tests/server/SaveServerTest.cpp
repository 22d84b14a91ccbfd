// The game's cloud save client against the real save server on 127.0.0.1, on SQLite and on a
// throwaway PostgreSQL cluster: the round trip, every refusal code, bad input, limits and
// database failures.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "PostgresCluster.h"
#include "ServerProgram.h"
#include "SaveServer.h"
#include "SaveStore.h"
#include "ServerSettings.h"
#include "engine/frame/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/null/NullPlatform.h"
#include "game/cloudsave/ApiConfig.h"
#include "game/cloudsave/Encryption.h"
#include "game/cloudsave/GameDataPayload.h"
#include "game/cloudsave/UserGameDataContainer.h"

namespace {

namespace fs = std::filesystem;
using namespace Harnwick::API::UserGameData;
using Harnwick::API::ApiConfig;

// One cluster for the whole program, made when the first PostgreSQL case needs it.
PostgresCluster* SharedCluster(std::string& problem) {
  // The outcome is kept whether it worked or not: after one failed Create, later calls return null
  // with the same reason at once, without running initdb again.
  static std::unique_ptr<PostgresCluster> cluster;
  static std::string failure;
  static bool tried = false;
  if (!tried) {
    tried = true;
    cluster = std::make_unique<PostgresCluster>();
    if (!cluster->Create()) {
      // The reason is copied out first, because the reset destroys the cluster and its text with
      // it.
      failure = cluster->Problem();
      cluster.reset();
    }
  }
  problem = failure;
  return cluster.get();
}

class ClusterCleanup : public ::testing::Environment {
 public:
  void TearDown() override {
    std::string ignored;
    if (PostgresCluster* cluster = SharedCluster(ignored)) cluster->Stop();
  }
};
// googletest takes ownership of the environment, so nothing here deletes it. Registering it from
// an initializer puts it in place before main runs the tests.
[[maybe_unused]] const auto* g_cleanup = ::testing::AddGlobalTestEnvironment(new ClusterCleanup);

std::string RandomSuffix() {
  // Seeded once per process from the system, so test programs running side by side get different
  // folders and device ids.
  static std::mt19937_64 random{std::random_device{}()};
  return std::to_string(random());
}

// Starts from the shipped local settings and raises the allowances far above what an ordinary test
// uses. A test about a limit lowers that one again in its own copy.
saveserver::ServerSettings TestSettings() {
  auto settings = saveserver::ServerSettings::LoadFile(std::string(VELM_SOURCE_DIR) + "/server/settings/local.json");
  EXPECT_TRUE(settings.Ok()) << (settings.Ok() ? "" : settings.ErrorMessage());
  saveserver::ServerSettings s = settings.Value();
  // Port 0 lets the system pick a free port, so the real number is known only after Start and is
  // read from the server.
  s.port = 0;
  s.limits.deviceBurst = 1000;
  s.limits.deviceRequestsPerSecond = 1000;
  s.limits.addressBurst = 100000;
  s.limits.addressRequestsPerSecond = 100000;
  s.limits.workerThreads = 8;
  s.quota.addressNewSlotBurst = 100000;
  s.limits.keepAliveSeconds = 1;
  s.limits.readTimeoutSeconds = 2;
  return s;
}

// These are the client's settings, from another file than the server's. A successful round trip
// therefore also shows that the key material in the two files agrees.
ApiConfig BundledConfig() {
  auto config = ApiConfig::LoadFile(std::string(VELM_SOURCE_DIR) + "/content/assets/CloudSave/settings.json");
  EXPECT_TRUE(config.Ok());
  return config.Value();
}

// A store that always fails, as a database that went away does.
class FailingStore final : public saveserver::SaveStore {
 public:
  engine::Result<saveserver::SaveOutcome> Save(const saveserver::SaveRecord&) override {
    return engine::Error{"disk I/O error"};
  }
  engine::Result<std::optional<saveserver::StoredSave>> Load(const std::string&, const std::string&) override {
    return engine::Error{"disk I/O error"};
  }
  engine::Result<saveserver::StoreUsage> Usage() override { return engine::Error{"disk I/O error"}; }
  engine::Status Ping() override { return engine::Error{"disk I/O error"}; }
  std::string Describe() const override { return "failing store"; }
};

// Runs the game's client against a server: one engine, one HTTP client, the bundled key
// material pointed at the server's port.
class GameClient {
 public:
  explicit GameClient(int port) {
    config_ = BundledConfig();
    config_.URL = "http://127.0.0.1:" + std::to_string(port);
    ApiConfig::SetCurrent(config_);
  }
  // SetCurrent is static and would otherwise keep this client's settings for the tests that
  // follow.
  ~GameClient() { ApiConfig::ResetCurrent(); }

  void SetDevice(const std::string& uuid) {
    // The cast holds because engine_ is constructed with a NullPlatform below.
    static_cast<engine::NullPlatform&>(engine_.GetPlatform()).MutableDevice().uniqueId = uuid;
  }
  ApiConfig& Config() { return config_; }
  // Takes effect with the next request, since Exchange builds a new container from config_ each
  // time.
  void UsePort(int port) { config_.URL = "http://127.0.0.1:" + std::to_string(port); }

  ResponseData Save(const std::string& payload, const std::function<void(UserGameDataContainer&)>& prepare = {}) {
    return Exchange([&](UserGameDataContainer& c, auto done) { c.Save(payload, std::move(done)); }, prepare);
  }
  ResponseData Load(const std::function<void(UserGameDataContainer&)>& prepare = {}) {
    return Exchange([&](UserGameDataContainer& c, auto done) { c.Load(std::move(done)); }, prepare);
  }

 private:
  // Turns the callback interface into a blocking call. It builds a container, lets prepare change
  // it before the request starts, runs the request, and turns the engine until a report arrives or
  // RunUntil gives up.
  ResponseData Exchange(const std::function<void(UserGameDataContainer&, UserGameDataContainer::ResponseCallback)>& run,
                        const std::function<void(UserGameDataContainer&)>& prepare) {
    auto container = std::make_shared<UserGameDataContainer>(config_);
    if (prepare) prepare(*container);
    // Reports are collected in a list, not in a single value, so that a callback made twice shows
    // up in the count below.
    std::vector<ResponseData> reports;
    run(*container, [&](const ResponseData& r) { reports.push_back(r); });
    engine_.RunUntil(
        [&] {
          // Waiting inside the condition gives the network time to deliver before each look at the
          // reports.
          http_.WaitForActivity(5);
          return !reports.empty();
        },
        5000);
    // Two more frames give a second report the chance to arrive before the count is checked.
    engine_.RunFrames(2);
    EXPECT_EQ(reports.size(), 1u);
    // EXPECT_EQ lets the function go on, so an empty list needs its own result: front() on it
    // would be undefined.
    return reports.empty() ? ResponseData::Make(ResultCode::UNKNOWN_ERROR, "no report") : reports.front();
  }

  ApiConfig config_;
  // Declared before http_, which is built on it. Members are destroyed in reverse order, so the
  // HTTP client goes first.
  engine::Engine engine_{std::make_unique<engine::NullPlatform>(), std::make_unique<engine::ManualClock>()};
  engine::HttpClient http_{engine_};
};

// Posts raw bytes; the answer's status and parsed body.
struct RawAnswer {
  // Stays 0 when no HTTP answer came at all, which sets a dead connection apart from a refusal.
  int status = 0;
  ResponseData response;
};
// Bypasses the game's client, so the body reaches the server exactly as given, valid or not.
RawAnswer RawPost(int port, const std::string& path, const std::string& body) {
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(5, 0);
  auto result = client.Post(path.c_str(), body, "application/json");
  RawAnswer answer;
  if (!result) return answer;
  answer.status = result->status;
  // An answer that does not parse is turned into UNKNOWN_ERROR, so it is not mistaken for a code
  // the server sent.
  auto parsed = ResponseData::FromJson(result->body);
  if (parsed) answer.response = parsed.Value();
  else answer.response.ResultCode = static_cast<int>(ResultCode::UNKNOWN_ERROR);
  return answer;
}

// Sends only the head of a save request that announces `length` bytes of body, and reads
// the answer: a server that waited for the body would time out here.
ResponseData RawHeadersOnly(int port, size_t length) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // After three seconds without data recv fails, which ends the loop below instead of hanging the
  // test.
  timeval timeout{3, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  // One result stands for a failed connect, an answer without a complete head and a body that does
  // not parse.
  ResponseData failed = ResponseData::Make(ResultCode::UNKNOWN_ERROR, "no answer");
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) return failed;
  // The brace after the head is the one byte of body that is sent. With the 2u << 20 used below,
  // the head announces 2,097,152 bytes, so the body stays incomplete.
  const std::string head = "POST /v1/userGameData/save/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                           "Content-Length: " + std::to_string(length) + "\r\n\r\n{";
  (void)::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
  std::string answer;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
    // Zero means the server closed the connection and a negative value an error or the time-out.
    // What has arrived so far is still examined after the loop.
    if (got <= 0) break;
    answer.append(buffer, static_cast<size_t>(got));
    // Done once the whole answer arrived (the server may keep the connection open).
    const size_t end = answer.find("\r\n\r\n");
    const size_t lengthAt = answer.find("Content-Length: ");
    // The length must stand before the blank line, or text in the body could be taken for the
    // header; 16 is the length of "Content-Length: ". With the blank line at 120 and a length of
    // 40, the answer is whole at 120 + 4 + 40 = 164 bytes.
    if (end != std::string::npos && lengthAt != std::string::npos && lengthAt < end &&
        answer.size() >= end + 4 + std::stoul(answer.substr(lengthAt + 16))) {
      break;
    }
  }
  ::close(fd);
  const size_t bodyStart = answer.find("\r\n\r\n");
  if (bodyStart == std::string::npos) return failed;
  auto parsed = ResponseData::FromJson(answer.substr(bodyStart + 4));
  return parsed ? parsed.Value() : failed;
}

bool Healthy(int port) {
  httplib::Client client("127.0.0.1", port);
  auto result = client.Get("/health");
  // No answer counts as unhealthy too, as does a status other than 200, such as the 503 given
  // while the store fails.
  return result && result->status == 200;
}

// A valid request body for a device, as JSON to alter.
nlohmann::ordered_json ValidRequest(const ApiConfig& config, const std::string& uuid, bool save) {
  // The key is made from the config passed in, so a caller can get a request with a foreign key by
  // altering a copy of the config.
  const std::string key = UserGameDataContainer::BuildRequestKey(config);
  const DeviceInfo device{"Model", "Model", "Linux"};
  // Uses the client's own builders, so a test that changes one field knows that a refusal comes
  // from that change. The ordered type keeps the fields in the order the client writes them.
  const std::string text = save ? UserGameDataContainer::BuildSaveRequest(config, "{}", key, uuid, device).ToJson()
                                : UserGameDataContainer::BuildLoadRequest(config, key, uuid, device).ToJson();
  return nlohmann::ordered_json::parse(text);
}

class SaveServerTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    std::string database;
    if (GetParam() == "postgresql") {
      std::string problem;
      cluster_ = SharedCluster(problem);
      // Skipping in SetUp also skips the test body. TearDown still runs, with the pointers null
      // and the folder empty.
      if (cluster_ == nullptr) GTEST_SKIP() << "PostgreSQL cases skipped: " << problem;
      database = cluster_->Address();
    } else {
      folder_ = fs::temp_directory_path() / ("velm-save-test-" + RandomSuffix());
      fs::create_directories(folder_);
      database = (folder_ / "saves.sqlite3").string();
    }
    auto store = saveserver::OpenSaveStore(database);
    ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
    store_ = std::move(store).Value();
    server_ = std::make_unique<saveserver::SaveServer>(TestSettings(), *store_);
    ASSERT_TRUE(server_->Start().Ok());
    // Comes after Start, because the port is not known earlier.
    client_ = std::make_unique<GameClient>(server_->Port());
    // The PostgreSQL cases share one cluster, where saves of earlier tests remain. A fresh device
    // id starts each test with an empty slot.
    uuid_ = "device-" + RandomSuffix();
    client_->SetDevice(uuid_);
  }
  void TearDown() override {
    // The server was given a reference to the store, so it has to be gone before the store is. The
    // folder goes last, when the database file is no longer in use.
    client_.reset();
    server_.reset();
    store_.reset();
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  int Port() const { return server_->Port(); }

  // Null in the SQLite cases, which is how a test chooses its database or skips itself.
  PostgresCluster* cluster_ = nullptr;
  fs::path folder_;
  std::unique_ptr<saveserver::SaveStore> store_;
  std::unique_ptr<saveserver::SaveServer> server_;
  std::unique_ptr<GameClient> client_;
  std::string uuid_;
};

TEST_P(SaveServerTest, SaveThenLoadGivesBackTheSameBytesAndASaveReplacesThePreviousOne) {
  EXPECT_EQ(client_->Load().ResultCode, static_cast<int>(ResultCode::EmptyGameData));

  GameDataPayload payload;
  // Each byte value from 0 to 255 occurs once. The second field adds characters that JSON must
  // escape, a zero byte and 255, so a loss in the JSON text or in the database would show in the
  // comparison.
  for (int i = 0; i < 256; ++i) payload.autoSavedData.push_back(static_cast<uint8_t>(i));
  payload.collectibleItemData = {'{', '"', '\\', 0, 10, 255};
  ASSERT_EQ(client_->Save(GameDataPayloadToJson(payload)).ResultCode, 0);
  ResponseData loaded = client_->Load();
  ASSERT_EQ(loaded.ResultCode, 0) << loaded.Description;
  auto back = GameDataPayloadFromJson(loaded.GameData);
  ASSERT_TRUE(back.Ok()) << back.ErrorMessage();
  EXPECT_EQ(back.Value(), payload);

  // Much shorter than the 256 bytes before it, so leftovers of the first save would show in the
  // exact comparison.
  payload.autoSavedData = {42};
  ASSERT_EQ(client_->Save(GameDataPayloadToJson(payload)).ResultCode, 0);
  EXPECT_EQ(client_->Load().GameData, GameDataPayloadToJson(payload));

  // The paths answer without the final slash too.
  const std::string body = ValidRequest(client_->Config(), uuid_, false).dump();
  EXPECT_EQ(RawPost(Port(), "/v1/userGameData/load", body).response.GameData, GameDataPayloadToJson(payload));
}

TEST_P(SaveServerTest, EachRefusalComesWithItsCode) {
  ApiConfig& config = client_->Config();
  // 1: nothing saved for this device.
  EXPECT_EQ(client_->Load().ResultCode, 1);

  // 2: a game the server does not serve (its key is consistent, the id is unknown).
  ApiConfig otherGame = config;
  otherGame.GAME_SERVICE_ID = "00000000-0000-4000-8000-000000000000";
  ApiConfig::SetCurrent(otherGame);
  // The copy took the test server's URL along, so the request still reaches this server and only
  // the game id is foreign.
  EXPECT_EQ(std::make_shared<UserGameDataContainer>(otherGame)->SaveUrl(), config.URL + "/v1/userGameData/save/");
  auto rawOther = ValidRequest(otherGame, uuid_, true);
  EXPECT_EQ(RawPost(Port(), "/v1/userGameData/save/", rawOther.dump()).response.ResultCode, 2);

  // 3: a key id the game does not use.
  auto wrongKeyId = ValidRequest(config, uuid_, true);
  // Changed after the key was built, so the key itself is still right and only its id is wrong.
  wrongKeyId["KeyID"] = 11;
  EXPECT_EQ(RawPost(Port(), "/v1/userGameData/save/", wrongKeyId.dump()).response.ResultCode, 3);

  // 4: a key made from another key password, and a key that is not a cipher text at all.
  ApiConfig otherKey = config;
  // The foreign key password is encrypted under the usual PASSWORD, so the client can still unwrap
  // it and build a well-formed key, just not the one the server expects.
  otherKey.ENCRYPTION_KEY = Harnwick::Library::Encryption().Encrypt("another-secret", config.PASSWORD);
  auto wrongKey = ValidRequest(otherKey, uuid_, true);
  EXPECT_EQ(RawPost(Port(), "/v1/userGameData/save/", wrongKey.dump()).response.ResultCode, 4);
  // A key that cannot be decoded gets the same code as one that decodes to the wrong value.
  wrongKey["Key"] = "not base64!";
  EXPECT_EQ(RawPost(Port(), "/v1/userGameData/save/", wrongKey.dump()).response.ResultCode, 4);

  // 5: account fields that are neither empty nor valid, through the game's client.
  for (auto [email, password] : {std::pair{"player@example.com", ""}, std::pair{"not-an-address", "pw"},
                                 std::pair{"", "pw"}}) {
    SCOPED_TRACE(email);
    // The three pairs are an address without a password, a malformed address with one, and a
    // password without an address. Leaving both empty is valid and means no account, as in the
    // other tests.
    EXPECT_EQ(client_->Save("{}", [&](UserGameDataContainer& c) { c.SetAccount(email, password); }).ResultCode, 5);
  }

  // 6: see the malformed cases; 7: see the limit cases. Nothing of the above was stored.
  EXPECT_EQ(client_->Load().ResultCode, 1);
}

TEST_P(SaveServerTest, MalformedRequestsAreRefusedStoreNothingAndLeaveTheServerAnswering) {
  // This save is read back at the end, to show that none of the bad requests damaged it.
  ASSERT_EQ(client_->Save("{\"autoSavedData\":[1]}").ResultCode, 0);
  const ApiConfig& config = client_->Config();
  const std::string longText(10'000, 'x');
  // Pasted into a statement as plain text, this id would close the value and drop the table. The
  // last load of the test would then fail.
  const std::string sqlUuid = "x'); DROP TABLE user_game_data; --";

  struct Case {
    std::string what;
    std::string body;
    // When empty, the look into the store is left out.
    std::string badUuid;  // a device that must not have been stored
  };
  // Starts from a valid request and applies one change. The "other-" prefix keeps the cases away
  // from the slot saved above.
  auto altered = [&](const std::function<void(nlohmann::ordered_json&)>& change) {
    auto json = ValidRequest(config, "other-" + uuid_, true);
    change(json);
    return json.dump();
  };
  // The cases fail at different stages: text that does not parse, JSON that is not an object,
  // fields of the wrong type, missing fields and overlong values. The last opens 100,000 arrays,
  // enough to exhaust the stack of a parser that recurses once per level.
  const std::vector<Case> cases = {
      {"not JSON", "{\"GameServiceId\":", ""},
      {"empty body", "", ""},
      {"an array", "[1,2]", ""},
      {"null", "null", ""},
      {"KeyID as text", altered([](auto& j) { j["KeyID"] = "10"; }), ""},
      {"KeyID as a fraction", altered([](auto& j) { j["KeyID"] = 10.5; }), ""},
      {"AppUUID as a number", altered([](auto& j) { j["AppUUID"] = 5; }), ""},
      {"DeviceInfo as text", altered([](auto& j) { j["DeviceInfo"] = "PC"; }), ""},
      {"GameData missing", altered([](auto& j) { j.erase("GameData"); }), "other-" + uuid_},
      {"OSType missing", altered([](auto& j) { j["DeviceInfo"].erase("OSType"); }), "other-" + uuid_},
      {"Key missing", altered([](auto& j) { j.erase("Key"); }), "other-" + uuid_},
      {"empty AppUUID", altered([](auto& j) { j["AppUUID"] = ""; }), ""},
      {"SQL in AppUUID", altered([&](auto& j) { j["AppUUID"] = sqlUuid; }), sqlUuid},
      {"10,000 characters of AppUUID", altered([&](auto& j) { j["AppUUID"] = longText; }), longText},
      {"10,000 characters of DeviceModel", altered([&](auto& j) { j["DeviceInfo"]["DeviceModel"] = longText; }),
       "other-" + uuid_},
      {"10,000 characters of Email", altered([&](auto& j) { j["Email"] = longText; }), "other-" + uuid_},
      {"deep nesting", std::string(100'000, '['), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RawAnswer answer = RawPost(Port(), "/v1/userGameData/save/", c.body);
    // The refusal travels in the body's result code; the HTTP status stays 200.
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.response.ResultCode, 6) << answer.response.Description;
    if (!c.badUuid.empty()) {
      // Asks the store directly, so a row written under an odd id is found even if the server
      // would refuse to load it.
      auto stored = store_->Load(config.GAME_SERVICE_ID, c.badUuid);
      ASSERT_TRUE(stored.Ok());
      EXPECT_FALSE(stored.Value().has_value());
    }
    // Checked after each case, so a server brought down by one is reported under that case's name.
    EXPECT_TRUE(Healthy(Port()));
  }
  // A body over the limit is refused from its announced length, before it is sent at all.
  EXPECT_EQ(RawHeadersOnly(Port(), 2u << 20).ResultCode, 6);
  EXPECT_TRUE(Healthy(Port()));
  // The table and the device's save are still there.
  EXPECT_EQ(client_->Load().GameData, "{\"autoSavedData\":[1]}");
}

// A slot saved with an account takes that account only, for saves and loads, from then on;
// a slot saved without one takes an account once.
TEST_P(SaveServerTest, ASlotSavedWithAnAccountAcceptsOnlyThatAccount) {
  auto as = [](std::string email, std::string password) {
    // Captures copies, because the strings passed to the outer function are gone by the time a
    // step runs this.
    return [email, password](UserGameDataContainer& c) { c.SetAccount(email, password); };
  };
  const auto owner = as("owner@example.com", "right horse");
  struct Step {
    std::string what;
    bool save;
    // An empty function means no account: Exchange calls it only when it is set.
    std::function<void(UserGameDataContainer&)> account;
    int code;
  };
  // The order matters, since each step meets the slot as the earlier ones left it. The second step
  // binds the account, and from there on only the owner's address and password together get
  // through.
  const std::vector<Step> steps = {
      {"a first save without an account", true, {}, 0},
      {"binds the slot to an account", true, owner, 0},
      {"a save without the account", true, {}, 5},
      {"a load without the account", false, {}, 5},
      {"a save with another password", true, as("owner@example.com", "wrong horse"), 5},
      {"a save of another address", true, as("thief@example.com", "right horse"), 5},
      {"a load of another account", false, as("thief@example.com", "x"), 5},
      {"the owner saves", true, owner, 0},
      {"the owner loads", false, owner, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The payload carries the step's index, taken from its address in the vector, so step must
    // stay a reference. The owner's last save is step 7, which is the number the slot must hold
    // afterwards. Loads ignore the payload.
    const std::string payload = "{\"autoSavedData\":[" + std::to_string(&step - steps.data()) + "]}";
    EXPECT_EQ((step.save ? client_->Save(payload, step.account) : client_->Load(step.account)).ResultCode, step.code);
  }
  // What the refused steps sent was not stored; the owner's last save was.
  EXPECT_EQ(client_->Load(owner).GameData, "{\"autoSavedData\":[7]}");
  // The password is not what the database keeps.
  auto stored = store_->Load(client_->Config().GAME_SERVICE_ID, uuid_);
  ASSERT_TRUE(stored.Ok() && stored.Value());
  // Both words of the owner's password are absent from what this expects: a 64-character key of
  // fixed form, in which the next line looks for a readable piece of the password.
  EXPECT_EQ(stored.Value()->accountKey.size(), 64u);
  EXPECT_EQ(stored.Value()->accountKey.find("horse"), std::string::npos);
}

// The program killed with SIGKILL while devices save as fast as they can, then started again on
// the same database: every save it acknowledged is there (or a later one of the same device).
TEST_P(SaveServerTest, EveryAcknowledgedSaveSurvivesKill9AndARestart) {
  const fs::path work = fs::temp_directory_path() / ("velm-kill-" + RandomSuffix());
  fs::create_directories(work);
  // The SQLite case uses a file of its own here, not the fixture's database. The PostgreSQL case
  // shares the cluster, where the "killed-" ids keep its slots apart.
  const std::string database = cluster_ ? cluster_->Address() : (work / "saves.sqlite3").string();
  std::ifstream in(std::string(VELM_SOURCE_DIR) + "/server/settings/local.json");
  nlohmann::json settings = nlohmann::json::parse(in);
  // The program reads its settings from a file, so TestSettings cannot help here. Without these
  // raised allowances the devices would soon be refused, and a refusal ends their loop.
  for (const char* limit : {"addressRequestsPerSecond", "addressBurst", "deviceRequestsPerSecond", "deviceBurst"}) {
    settings["limits"][limit] = 1e6;
  }
  std::ofstream(work / "settings.json") << settings.dump();
  // Both starts use the same arguments, so the second program opens the database the first one
  // left behind.
  const std::vector<std::string> args = {"--settings", (work / "settings.json").string(), "--port", "0",
                                         "--database", database};
  const ApiConfig config = client_->Config();
  std::mutex mutex;
  std::map<std::string, int> acknowledged;  // the last acknowledged save of each device
  {
    Program server(args, work / "first.log");
    const int port = WaitForListeningPort(server);
    ASSERT_GT(port, 0) << server.Output();
    std::vector<std::thread> devices;
    for (int d = 0; d < 4; ++d) {
      // Each thread has its own connection and device id, so the saves of one device arrive
      // strictly in order. Only the map is shared, and the mutex guards it.
      devices.emplace_back([&, d] {
        httplib::Client http("127.0.0.1", port);
        http.set_read_timeout(2, 0);
        const std::string uuid = "killed-" + uuid_ + "-" + std::to_string(d);
        for (int sequence = 1;; ++sequence) {
          auto body = ValidRequest(config, uuid, true);
          // The saved data is just the sequence number, so a later load tells which save survived.
          body["GameData"] = std::to_string(sequence);
          auto answer = http.Post("/v1/userGameData/save/", body.dump(), "application/json");
          if (!answer) return;  // the server is gone
          auto parsed = ResponseData::FromJson(answer->body);
          if (!parsed || parsed.Value().ResultCode != 0) return;
          std::lock_guard lock(mutex);
          // Recorded only after a successful answer. A save that was stored but whose answer was
          // lost is not counted, so the stored number may be ahead of this one.
          acknowledged[uuid] = sequence;
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(server.pid, SIGKILL);
    // Signal 9 gives 137, which shows that the program died from the kill and had not ended
    // earlier by itself.
    EXPECT_EQ(server.Wait(10), 128 + SIGKILL);
    // After the joins no thread writes to the map, so it can be read without the lock.
    for (std::thread& device : devices) device.join();
  }
  // Each of the four devices must have had a save acknowledged before the kill, or the checks
  // below would prove nothing for it.
  ASSERT_EQ(acknowledged.size(), 4u);
  Program restarted(args, work / "second.log");
  const int port = WaitForListeningPort(restarted);
  ASSERT_GT(port, 0) << restarted.Output();
  for (const auto& [uuid, sequence] : acknowledged) {
    SCOPED_TRACE(uuid + " acknowledged up to " + std::to_string(sequence));
    const RawAnswer loaded = RawPost(port, "/v1/userGameData/load/", ValidRequest(config, uuid, false).dump());
    ASSERT_EQ(loaded.response.ResultCode, 0);
    // If 41 was acknowledged and 42 was stored just before the kill, loading 42 is right. Loading
    // 40 would mean a lost save.
    EXPECT_GE(std::stoi(loaded.response.GameData), sequence);
  }
  fs::remove_all(work);
}

TEST_P(SaveServerTest, ServerErrorWhileTheDatabaseIsGoneThenRecovery) {
  if (cluster_ == nullptr) GTEST_SKIP() << "stopping the database is tried on PostgreSQL";
  ASSERT_EQ(client_->Save("{\"autoSavedData\":[1]}").ResultCode, 0);
  // This cluster serves all PostgreSQL cases of the program, so it has to be running again when
  // the test ends.
  ASSERT_TRUE(cluster_->Stop());
  EXPECT_EQ(client_->Save("{\"autoSavedData\":[2]}").ResultCode, -4);
  EXPECT_EQ(client_->Load().ResultCode, -4);
  EXPECT_FALSE(Healthy(Port()));
  ASSERT_TRUE(cluster_->Start());
  // The same server and store objects carry on, although stopping the database cut their
  // connections. Reading 1 also shows that the save answered with -4 was not applied later.
  EXPECT_EQ(client_->Load().GameData, "{\"autoSavedData\":[1]}");
  EXPECT_EQ(client_->Save("{\"autoSavedData\":[3]}").ResultCode, 0);
  EXPECT_EQ(client_->Load().GameData, "{\"autoSavedData\":[3]}");
  EXPECT_TRUE(Healthy(Port()));
}

TEST_P(SaveServerTest, TwoServersOnOneDatabaseServeTheSameSaves) {
  if (cluster_ == nullptr) GTEST_SKIP() << "several servers share a database on PostgreSQL";
  auto secondStore = saveserver::OpenSaveStore(cluster_->Address());
  ASSERT_TRUE(secondStore.Ok()) << secondStore.ErrorMessage();
  // Declared after its store, so it is destroyed before it.
  saveserver::SaveServer second(TestSettings(), *secondStore.Value());
  ASSERT_TRUE(second.Start().Ok());

  ASSERT_EQ(client_->Save("{\"autoSavedData\":[5]}").ResultCode, 0);
  client_->UsePort(second.Port());
  EXPECT_EQ(client_->Load().GameData, "{\"autoSavedData\":[5]}");
  ASSERT_EQ(client_->Save("{\"autoSavedData\":[6]}").ResultCode, 0);
  client_->UsePort(Port());
  // The first server handled the save of 5 itself. If it answered from a copy in memory instead of
  // the database, it would still give 5 here.
  EXPECT_EQ(client_->Load().GameData, "{\"autoSavedData\":[6]}");
}

// The parameter is also the last part of the test's name, so a run can be filtered to one
// database.
INSTANTIATE_TEST_SUITE_P(Databases, SaveServerTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& param) { return param.param; });

// The limits do not depend on the database: one SQLite file serves them.
class ServerLimitsTest : public ::testing::Test {
 protected:
  // Opens only the store. Each test starts the server itself, because the settings and the store
  // differ from test to test.
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("velm-save-test-" + RandomSuffix());
    fs::create_directories(folder_);
    auto store = saveserver::OpenSaveStore((folder_ / "saves.sqlite3").string());
    ASSERT_TRUE(store.Ok());
    store_ = std::move(store).Value();
  }
  void TearDown() override {
    client_.reset();
    server_.reset();
    store_.reset();
    fs::remove_all(folder_);
  }
  void StartServer(saveserver::ServerSettings settings, saveserver::SaveStore& store) {
    server_ = std::make_unique<saveserver::SaveServer>(std::move(settings), store);
    ASSERT_TRUE(server_->Start().Ok());
    client_ = std::make_unique<GameClient>(server_->Port());
    client_->SetDevice("device-a");
  }

  fs::path folder_;
  std::unique_ptr<saveserver::SaveStore> store_;
  std::unique_ptr<saveserver::SaveServer> server_;
  std::unique_ptr<GameClient> client_;
};

TEST_F(ServerLimitsTest, RequestsBeyondADevicesAllowanceAreRefusedForThatDeviceOnly) {
  saveserver::ServerSettings settings = TestSettings();
  settings.limits.deviceBurst = 3;
  // At 0.001 requests a second, one comes back after 1,000 seconds, so the burst of 3 is all the
  // device gets during the test.
  settings.limits.deviceRequestsPerSecond = 0.001;
  StartServer(settings, *store_);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(client_->Save("{}").ResultCode, 0);
  EXPECT_EQ(client_->Save("{}").ResultCode, 7);
  // The three saves used up the allowance for loads as well: both kinds of request draw on the
  // same one.
  EXPECT_EQ(client_->Load().ResultCode, 7);
  client_->SetDevice("device-b");
  // Code 1 means nothing is saved for this device, so its request was let through and looked up.
  EXPECT_EQ(client_->Load().ResultCode, 1);
}

TEST_F(ServerLimitsTest, ConnectionsBeyondTheLimitAreAnsweredWithConnectionOverflow) {
  saveserver::ServerSettings settings = TestSettings();
  settings.limits.maxConnections = 1;
  // The idle connection must still hold its place when the save below is sent. The one second of
  // TestSettings would leave little room on a busy machine.
  settings.limits.keepAliveSeconds = 3;
  StartServer(settings, *store_);
  // An idle connection takes the only place.
  const int held = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(server_->Port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(held, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  // connect succeeds as soon as the system has queued the connection. The pause lets the server
  // accept and count it before the next one comes.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(client_->Save("{}").ResultCode, 7);
  ::close(held);
  // Once the place is free again, requests are served.
  bool served = false;
  // The server may notice the close a little later, so the save is tried up to 50 times with 100
  // ms between tries, about five seconds of waiting in all.
  for (int attempt = 0; attempt < 50 && !served; ++attempt) {
    served = client_->Save("{}").ResultCode == 0;
    if (!served) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(served);
}

TEST_F(ServerLimitsTest, DatabaseFailureIsServerErrorAndTheServerKeepsAnswering) {
  FailingStore failing;
  // The server has to start even on a store whose every call fails; the failure is reported
  // request by request.
  StartServer(TestSettings(), failing);
  EXPECT_EQ(client_->Save("{}").ResultCode, -4);
  EXPECT_EQ(client_->Load().ResultCode, -4);
  EXPECT_EQ(client_->Save("{}").ResultCode, -4);
  httplib::Client raw("127.0.0.1", server_->Port());
  auto health = raw.Get("/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 503);
  // Two saves and one load make three. The failed health check is not counted.
  EXPECT_EQ(server_->Stats().serverErrors.load(), 3u);
}

TEST(ServerSettingsTest, BadSettingsAreRefusedWithTheFieldNamedAndNoSecretInTheMessage) {
  // The shipped key material is read from its file, so that its password appears in no test.
  std::ifstream in(std::string(VELM_SOURCE_DIR) + "/server/settings/local.json");
  const nlohmann::json shipped = nlohmann::json::parse(in)["games"][0];
  const std::string password = shipped["PASSWORD"];
  // Both secrets are needed in plain form, to check below that no error message contains either.
  const std::string keyPassword = Harnwick::Library::Encryption().Decrypt(shipped["ENCRYPTION_KEY"].get<std::string>(), password);
  nlohmann::json entry = shipped;
  const std::string game = entry.dump();
  // The unaltered entry must parse, so each refusal below is due to what its case changed.
  ASSERT_TRUE(saveserver::ServerSettings::Parse("{\"games\":[" + game + "]}", "s.json").Ok());
  // Under another password the entry's ENCRYPTION_KEY no longer decrypts, which is the refusal the
  // second case expects.
  entry["PASSWORD"] = "111111";
  const std::string wrongPassword = entry.dump();
  struct Case {
    std::string text;
    std::string mentions;
  };
  // Each case breaks one rule: no games, a key that does not decrypt, the same game listed again,
  // a port above 65535, and limits of zero.
  const std::vector<Case> cases = {
      {"{}", "\"games\""},
      {"{\"games\":[" + wrongPassword + "]}", "does not decrypt"},
      {"{\"games\":[" + game + "," + game + "]}", "twice"},
      {"{\"port\":70000,\"games\":[" + game + "]}", "\"port\""},
      {"{\"limits\":{\"maxConnections\":0},\"games\":[" + game + "]}", "maxConnections"},
      {"{\"quota\":{\"maxSlots\":0},\"games\":[" + game + "]}", "maxSlots"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = saveserver::ServerSettings::Parse(c.text, "s.json");
    ASSERT_FALSE(parsed.Ok());
    EXPECT_NE(parsed.ErrorMessage().find(c.mentions), std::string::npos) << parsed.ErrorMessage();
    EXPECT_EQ(parsed.ErrorMessage().find(password), std::string::npos);
    EXPECT_EQ(parsed.ErrorMessage().find(keyPassword), std::string::npos);
  }
}

// Database addresses as libpq reads them: every form that can carry a password is shown with
// the password replaced, and a key=value string is PostgreSQL, not a SQLite file name.
TEST(ServerSettingsTest, DatabaseAddressesAreReadByLibpqAndShownWithoutSecrets) {
  struct Case {
    std::string address;
    bool postgres;
    std::string shown;  // "" when only the absence of the secret is checked
  };
  // The first two show the plain form: the parts come out as key=value pairs, and "password=***"
  // appears only if a password was given. In the last one an equals sign alone does not make a
  // file name a PostgreSQL address.
  const std::vector<Case> cases = {
      {"postgresql://saves:s3cr3t-pw@db:5432/velm", true, "user=saves password=*** dbname=velm host=db port=5432"},
      {"postgresql://saves@db/velm", true, "user=saves dbname=velm host=db"},
      {"postgresql://db/velm?user=saves&password=s3cr3t-pw", true, ""},
      {"postgres://saves:s3cr3t-pw@db/velm?sslmode=require&sslpassword=s3cr3t-pw", true, ""},
      {"host=db dbname=velm user=saves password=s3cr3t-pw", true, ""},
      {"host=db password='s3cr3t-pw' dbname=velm", true, ""},
      {"saves.sqlite3", false, "saves.sqlite3"},
      {"folder/with=sign.sqlite3", false, "folder/with=sign.sqlite3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(saveserver::IsPostgresAddress(c.address), c.postgres);
    const std::string shown = saveserver::RedactDatabaseAddress(c.address);
    // Looks for the first part of the password only, so a shortened one is caught as well.
    EXPECT_EQ(shown.find("s3cr3t"), std::string::npos) << shown;
    if (!c.shown.empty()) {
      EXPECT_EQ(shown, c.shown);
    }
    if (c.postgres) {
      // Each PostgreSQL case has db as its host, so this fails if hiding the password blanked the
      // whole address.
      EXPECT_NE(shown.find("db"), std::string::npos) << shown;
    }
  }
}

}  // namespace
