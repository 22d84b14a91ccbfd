// The client exchange against a scripted server on 127.0.0.1: what is sent, and how each
// transport outcome is reported (once, on the main thread, from a frame).
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/frame/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/null/NullPlatform.h"
#include "game/cloudsave/ApiConfig.h"
#include "game/cloudsave/Encryption.h"
#include "game/cloudsave/GameDataPayload.h"
#include "game/cloudsave/UserGameDataContainer.h"
#include "game/plugins/GameServiceSDKAdapter.h"
#include "game/progress/DataManager.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/SaveStore.h"
#include "support/LoopbackPort.h"

namespace {

using namespace Harnwick::API::UserGameData;
using Harnwick::API::ApiConfig;

// Answers every POST with the status and body it is told to, and keeps what it received.
class ScriptedServer {
 public:
  // Returns only once the server is running, so a test can send its first request straight away
  // without being refused.
  ScriptedServer() {
    // With a count of one the server closes the connection after its answer, so the next request
    // has to open a new one.
    server_.set_keep_alive_max_count(1);
    server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
      // The handler runs on a server thread while the test thread scripts and reads, so both sides
      // take this mutex. The request is recorded before its answer goes out; once a test has its
      // report, Path() and Body() already describe that exchange.
      std::lock_guard lock(mutex_);
      path_ = req.path;
      body_ = req.body;
      contentType_ = req.get_header_value("Content-Type");
      res.status = status_;
      res.set_content(answer_, "application/json");
    });
    // Binding happens before the thread starts, so port_ is fixed from then on and BaseUrl() can
    // read it without the lock.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ScriptedServer() {
    // stop() makes listen_after_bind() return, which lets the join finish. Destroying a thread
    // that is still joinable would end the process.
    server_.stop();
    thread_.join();
  }
  // The script stays in force for later requests until it is replaced, so call it before starting
  // the exchange it is meant for.
  void Script(int status, std::string answer) {
    std::lock_guard lock(mutex_);
    status_ = status;
    answer_ = std::move(answer);
  }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Path() { std::lock_guard lock(mutex_); return path_; }
  std::string Body() { std::lock_guard lock(mutex_); return body_; }
  std::string ContentType() { std::lock_guard lock(mutex_); return contentType_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  int status_ = 200;
  // Tests that script nothing get this success answer with empty GameData.
  std::string answer_ = R"({"ResultCode":0,"Description":"ok","GameData":""})";
  std::string path_, body_, contentType_;
};

ApiConfig BundledConfig() {
  auto config = ApiConfig::LoadFile(std::string(VELM_SOURCE_DIR) + "/content/assets/CloudSave/settings.json");
  EXPECT_TRUE(config.Ok()) << (config.Ok() ? "" : config.ErrorMessage());
  return config.Value();
}

// These facts reappear in the request: uniqueId as AppUUID, model as DeviceModel, and osName and
// osVersion joined by a space as OSType, here "Linux 6.1".
engine::DeviceFacts TestDevice() {
  engine::DeviceFacts device;
  device.model = "TestModel";
  device.osName = "Linux";
  device.osVersion = "6.1";
  device.uniqueId = "device-1234";
  return device;
}

class ContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = BundledConfig();
    // Only the address is replaced; the service id and key material stay those of the bundled
    // settings, so the requests carry real field values.
    config_.URL = server_.BaseUrl();
    // Containers constructed without a configuration pick up this current one, which is how
    // SaveOnce and the adapter reach the scripted server.
    ApiConfig::SetCurrent(config_);
  }
  // The current configuration is shared by the process; left in place, it would point later tests
  // at the port of a server that has stopped.
  void TearDown() override { ApiConfig::ResetCurrent(); }

  // Runs frames until the exchange reported; returns every report it made.
  std::vector<ResponseData> Exchange(const std::function<void(UserGameDataContainer::ResponseCallback)>& start) {
    std::vector<ResponseData> reports;
    std::thread::id reportThread;
    start([&](const ResponseData& response) {
      reports.push_back(response);
      reportThread = std::this_thread::get_id();
    });
    // The callback must wait for a frame: a report from inside Save or Load would reach the caller
    // before its own call had returned.
    EXPECT_TRUE(reports.empty()) << "reported from inside the call";
    engine_.RunUntil(
        [&] {
          // Waiting for the client's network activity inside the condition lets real socket
          // traffic progress between frames.
          http_.WaitForActivity(5);
          return !reports.empty();
        },
        3000);
    // Frames go on after the first report so that a second, unwanted one would be collected too
    // and fail the count in SaveOnce.
    engine_.RunFrames(5);
    // Without a report, reportThread still holds the id of no thread, and comparing it would only
    // add a misleading second failure. This thread runs the frames, so equal ids rule out a
    // callback made on a network thread.
    if (!reports.empty()) {
      EXPECT_EQ(reportThread, std::this_thread::get_id());
    }
    return reports;
  }

  ResponseData SaveOnce(const std::string& payload) {
    auto reports = Exchange([&](auto callback) {
      // The shared_ptr is a temporary that is gone when Save returns, so the exchange has to keep
      // alive whatever it needs until the response is reported.
      std::make_shared<UserGameDataContainer>()->Save(payload, std::move(callback));
    });
    EXPECT_EQ(reports.size(), 1u);
    // A missing report has already failed the count above; the default response avoids calling
    // front() on an empty vector.
    return reports.empty() ? ResponseData{} : reports.front();
  }

  // The order of these members matters. http_ refers to engine_ and must follow it, and since
  // destruction runs backwards, the client goes first, then the engine, and the server last.
  ScriptedServer server_;
  ApiConfig config_;
  engine::Engine engine_{std::make_unique<engine::NullPlatform>(TestDevice()), std::make_unique<engine::ManualClock>()};
  engine::HttpClient http_{engine_};
};

TEST_F(ContainerTest, SaveSendsTheRequestJsonWithAFreshKeyToTheSaveUrl) {
  const ResponseData response = SaveOnce("{\"autoSavedData\":[7]}");
  EXPECT_EQ(response.ResultCode, 0);
  EXPECT_EQ(server_.Path(), "/v1/userGameData/save/");
  EXPECT_EQ(server_.ContentType(), "application/json");

  // ordered_json keeps the fields in the order they were sent. The plain json type sorts them by
  // name, which would hide a wrong order from the check below.
  const auto sent = nlohmann::ordered_json::parse(server_.Body());
  std::vector<std::string> names;
  for (const auto& item : sent.items()) names.push_back(item.key());
  EXPECT_EQ(names, (std::vector<std::string>{"GameServiceId", "AppUUID", "Email", "Password", "GameData", "Key",
                                              "KeyID", "DeviceInfo"}));
  EXPECT_EQ(sent["GameServiceId"], config_.GAME_SERVICE_ID);
  EXPECT_EQ(sent["AppUUID"], "device-1234");
  EXPECT_EQ(sent["GameData"], "{\"autoSavedData\":[7]}");
  EXPECT_EQ(sent["KeyID"], 10);
  EXPECT_EQ(sent["DeviceInfo"]["DeviceModel"], "TestModel");
  EXPECT_EQ(sent["DeviceInfo"]["OSType"], "Linux 6.1");
  // The key is the game-service id under the key password that ENCRYPTION_KEY hides.
  Harnwick::Library::Encryption encryption;
  const std::string keyPassword = encryption.Decrypt(config_.ENCRYPTION_KEY, config_.PASSWORD);
  // Two decryptions lead back to the id: PASSWORD opens ENCRYPTION_KEY, and the result opens Key.
  // This checks what a server with the same settings can recover, not just that some text was
  // sent.
  EXPECT_EQ(encryption.Decrypt(sent["Key"].get<std::string>(), keyPassword), config_.GAME_SERVICE_ID);
  // dump() writes compact JSON in the received order, so the texts match only if the client's body
  // was compact too.
  EXPECT_EQ(server_.Body(), sent.dump()) << "no white space outside the strings";

  auto load = Exchange([](auto callback) { std::make_shared<UserGameDataContainer>()->Load(std::move(callback)); });
  EXPECT_EQ(server_.Path(), "/v1/userGameData/load/");
  EXPECT_FALSE(nlohmann::json::parse(server_.Body()).contains("GameData"));
}

// Status 200 hands over the server's own code, including a refusal such as 4. The error statuses
// 400 and 503 become -2; 201, 302 and a 200 whose body cannot be read become -3.
TEST_F(ContainerTest, TransportOutcomesBecomeClientCodesAndOnlyStatus200IsParsed) {
  struct Case {
    const char* what;
    int status;
    std::string answer;
    int code;
    std::string gameData;
  };
  // The 400 and 201 cases carry bodies with ResultCode 0 that would pass for success if parsed, so
  // their negative codes show that the status decides first. The "zz" of the 201 case must not
  // leak into GameData.
  const std::vector<Case> cases = {
      {"200 with a full body", 200, R"({"ResultCode":0,"Description":"loaded","GameData":"{\"a\":[]}"})", 0, "{\"a\":[]}"},
      {"200 without GameData", 200, R"({"ResultCode":0,"Description":"x"})", 0, ""},
      {"200 with a refusal", 200, R"({"ResultCode":4,"Description":"bad key"})", 4, ""},
      {"201 with a valid body is not parsed", 201, R"({"ResultCode":0,"Description":"x","GameData":"zz"})", -3, ""},
      {"302", 302, "", -3, ""},
      {"400", 400, R"({"ResultCode":0})", -2, ""},
      {"503", 503, "", -2, ""},
      {"200 that is not JSON", 200, "<html>oops</html>", -3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server_.Script(c.status, c.answer);
    const ResponseData response = SaveOnce("{}");
    EXPECT_EQ(response.ResultCode, c.code);
    EXPECT_EQ(response.GameData, c.gameData);
    // Negative codes in this table are made by the client, which must supply a description itself,
    // even where the server sent an empty body.
    if (c.code < 0) {
      EXPECT_FALSE(response.Description.empty());
    }
  }
}

TEST_F(ContainerTest, RefusedConnectionIsNetworkError) {
  ApiConfig closed = config_;
  // Nothing listens on this port, so the connection is refused before there is any HTTP status to
  // judge.
  closed.URL = "http://127.0.0.1:" + std::to_string(testing_support::UnusedLoopbackPort());
  ApiConfig::SetCurrent(closed);
  EXPECT_EQ(SaveOnce("{}").ResultCode, -1);

}

TEST(ContainerWithoutClientTest, ReportsInternalErrorOnceFromAFrame) {
  ApiConfig config = BundledConfig();
  engine::Engine engine(std::make_unique<engine::NullPlatform>(TestDevice()), std::make_unique<engine::ManualClock>());
  // The fixture is not used here because it creates an HttpClient; this check makes sure none is
  // left current from elsewhere, or the test would exercise the wrong path.
  ASSERT_EQ(engine::HttpClient::Current(), nullptr);
  std::vector<ResponseData> reports;
  // The configuration goes in through the constructor, so the test does not depend on the current
  // one.
  std::make_shared<UserGameDataContainer>(config)->Load([&](const ResponseData& r) { reports.push_back(r); });
  EXPECT_TRUE(reports.empty());
  engine.RunFrames(3);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].ResultCode, -5);
  EXPECT_EQ(reports[0].Description, "INTERNAL_ERROR");

  // A configuration that could not be read is reported the same way, with what was wrong.
  reports.clear();
  // The container accepts a failed Result and holds the error back until Save is called. The
  // message then replaces the bare "INTERNAL_ERROR" text, so the faulty file can be named.
  std::make_shared<UserGameDataContainer>(engine::Result<ApiConfig>(engine::Error{"settings.json: bad"}))
      ->Save("{}", [&](const ResponseData& r) { reports.push_back(r); });
  engine.RunFrames(3);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].ResultCode, -5);
  EXPECT_NE(reports[0].Description.find("settings.json"), std::string::npos);
}

// Keeps saves and loads apart, so a response delivered to the wrong method shows up in the counts.
class Listener : public vantor::net::IDataServerCallbackListener {
 public:
  void OnSaveComplete(const ResponseData& response) override { saves.push_back(response); }
  void OnLoadComplete(const ResponseData& response) override { loads.push_back(response); }
  std::vector<ResponseData> saves, loads;
};

TEST_F(ContainerTest, AdapterUploadsTheSaveFilesAndAMissingCollectablesFileTravelsAsAnEmptyArray) {
  // The progress module's store, on a disk in memory, holding only the autosave file.
  using vantor::util::DataManager;
  // The default store settings are shared by the process, so they are remembered here and put back
  // at the end.
  const engine::SaveStoreSettings previous = engine::SaveStore::DefaultSettings();
  engine::SaveStore::SetDefaultSettings({"player", std::make_shared<engine::MemoryFileSystem>()});
  // Must follow the change of defaults, here and again at the end, so that DataManager works on
  // the store just set.
  DataManager::InitDefualtStoreSetting();
  // The length is given explicitly, and \xff must come out as 255, which a signed byte would turn
  // into -1.
  ASSERT_TRUE(DataManager::Store().SaveRaw(std::string("\x01\x02\xff", 3), DataManager::AUTO_SAVED_FILE).Ok());
  // Makes sure the empty array expected below comes from a file that is absent, not from one that
  // exists and is empty.
  ASSERT_FALSE(DataManager::Store().FileExists(DataManager::COLLECTABLE_FILE));

  Listener listener;
  vantor::plugin::GameServiceSDKAdapter adapter;
  // The adapter gets a plain pointer, so the listener must outlive the exchange; the loop below
  // waits for the report.
  adapter.SaveGameDataToServer(&listener);
  engine_.RunUntil([&] { http_.WaitForActivity(5); return !listener.saves.empty(); }, 3000);
  ASSERT_EQ(listener.saves.size(), 1u);
  // GameData is a string holding JSON: this parse yields the inner text, and
  // GameDataPayloadFromJson parses that a second time.
  const std::string gameData = nlohmann::json::parse(server_.Body())["GameData"];
  EXPECT_EQ(gameData, "{\"autoSavedData\":[1,2,255],\"chapterInitialData\":[],\"collectibleItemData\":[]}");

  // A downloaded payload reads back into the progress module's container.
  auto container = GameDataPayloadFromJson(gameData);
  ASSERT_TRUE(container.Ok());
  EXPECT_EQ(container.Value().autoSavedData, (std::vector<uint8_t>{1, 2, 255}));
  EXPECT_TRUE(container.Value().collectibleItemData.empty());

  adapter.LoadGameDataFromServer(&listener);
  engine_.RunUntil([&] { http_.WaitForActivity(5); return !listener.loads.empty(); }, 3000);
  EXPECT_EQ(listener.loads.size(), 1u);
  // The load must add nothing to the saves, so the count stays at the one from the upload.
  EXPECT_EQ(listener.saves.size(), 1u);
  engine::SaveStore::SetDefaultSettings(previous);
  DataManager::InitDefualtStoreSetting();
}

// Client and server each keep their own copy of these values. If only one side changed, the server
// could no longer match the id or open the key the client sends.
TEST(ApiConfigTest, BundledSettingsMatchTheBundledServerSettings) {
  const ApiConfig client = BundledConfig();
  std::ifstream in(std::string(VELM_SOURCE_DIR) + "/server/settings/local.json");
  const auto server = nlohmann::json::parse(in);
  const auto& game = server["games"][0];
  EXPECT_EQ(game["GAME_SERVICE_ID"], client.GAME_SERVICE_ID);
  EXPECT_EQ(game["ENCRYPTION_KEY"], client.ENCRYPTION_KEY);
  EXPECT_EQ(game["PASSWORD"], client.PASSWORD);
  EXPECT_EQ(game["ENCRYPTION_KEY_ID"], client.ENCRYPTION_KEY_ID);
  EXPECT_EQ(client.URL, "http://" + server["host"].get<std::string>() + ":" + std::to_string(server["port"].get<int>()));
}

TEST(ApiConfigTest, BadSettingsNameTheFieldAndTheFile) {
  // Made-up key material: the shipped one stays out of the tests.
  const std::string good =
      R"({"URL":"https://h:1","GAME_SERVICE_ID":"3c3cce2f-140d-418f-ad39-8f945c3a684e",)"
      R"("ENCRYPTION_KEY":"BqmnNY52gSXD9cgOnwmyJA==","PASSWORD":"123456"})";
  // The valid text is accepted first, so the later cases that alter a single field fail because of
  // that field alone.
  ASSERT_TRUE(ApiConfig::Parse(good, "s.json").Ok());
  struct Case {
    std::string text;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {"{", "not valid JSON"},
      {"[]", "JSON object"},
      {R"({"GAME_SERVICE_ID":"x"})", "\"URL\""},
      {R"({"URL":"ftp://h","GAME_SERVICE_ID":"3c3cce2f-140d-418f-ad39-8f945c3a684e","ENCRYPTION_KEY":"BqmnNY52gSXD9cgOnwmyJA==","PASSWORD":"123456"})", "\"URL\""},
      {R"({"URL":"https://h","GAME_SERVICE_ID":"short","ENCRYPTION_KEY":"BqmnNY52gSXD9cgOnwmyJA==","PASSWORD":"123456"})", "GAME_SERVICE_ID"},
      {R"({"URL":"https://h","GAME_SERVICE_ID":"3c3cce2f-140d-418f-ad39-8f945c3a684e","ENCRYPTION_KEY":"BqmnNY52gSXD9cgOnwmyJA==","PASSWORD":"12a456"})", "PASSWORD"},
      {R"({"URL":"https://h","GAME_SERVICE_ID":"3c3cce2f-140d-418f-ad39-8f945c3a684e","ENCRYPTION_KEY":7,"PASSWORD":"123456"})", "ENCRYPTION_KEY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = ApiConfig::Parse(c.text, "s.json");
    // Stops here on an accepted text, since the lines below read an error message that exists only
    // on failure.
    ASSERT_FALSE(parsed.Ok());
    EXPECT_NE(parsed.ErrorMessage().find("s.json"), std::string::npos) << parsed.ErrorMessage();
    EXPECT_NE(parsed.ErrorMessage().find(c.mentions), std::string::npos) << parsed.ErrorMessage();
  }
}

// The device id travels in every request: plain http would show it to anyone on the way, so
// plain http is allowed to this machine only, in the settings file and in a configuration
// set in code alike.
TEST(ApiConfigTest, PlainHttpIsAllowedToThisMachineOnly) {
  struct Case {
    std::string url;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"https://saves.example.com", true},
      {"https://203.0.113.7:8443/base", true},
      {"http://127.0.0.1:8787", true},
      {"http://127.3.4.5", true},
      {"http://localhost:8787", true},
      {"http://LOCALHOST", true},
      {"http://[::1]:8787", true},
      {"http://saves.example.com", false},
      {"http://10.0.0.2:8787", false},
      {"http://[2001:db8::1]:8787", false},
      {"http://127.0.0.1.example.com", false},   // a name that merely begins like loopback
      {"http://127.0.0.1@saves.example.com", false},  // user information hiding the real host
      {"http://localhost.example.com/", false},
      {"ftp://127.0.0.1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // The direct check and the settings parser must agree on every address, so neither way in is
    // more lenient than the other.
    EXPECT_EQ(Harnwick::API::CheckServerUrl(c.url).Ok(), c.allowed);
    const std::string text = R"({"URL":")" + c.url +
                             R"(","GAME_SERVICE_ID":"3c3cce2f-140d-418f-ad39-8f945c3a684e",)"
                             R"("ENCRYPTION_KEY":"BqmnNY52gSXD9cgOnwmyJA==","PASSWORD":"123456"})";
    auto parsed = ApiConfig::Parse(text, "s.json");
    EXPECT_EQ(parsed.Ok(), c.allowed) << (parsed.Ok() ? "" : parsed.ErrorMessage());
  }
  // Set in code, a plain http address elsewhere gives the exchange no address to send to.
  ApiConfig config = BundledConfig();
  // The bundled address yields a URL first, which proves that the empty one below is caused by the
  // changed address and nothing else.
  EXPECT_NE(UserGameDataContainer(config).SaveUrl(), "");
  config.URL = "http://saves.example.com";
  EXPECT_EQ(UserGameDataContainer(config).SaveUrl(), "");
}

}  // namespace
