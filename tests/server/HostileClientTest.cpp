// The save server against clients that do not play fair, over raw sockets on 127.0.0.0/8:
// bodies over the limit (announced and chunked), pipelined requests, slow, idle and half-open
// connections, connections and requests beyond an address's share, made-up device ids against
// the storage quota, and a slot bound to an account.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "SaveServer.h"
#include "SaveStore.h"
#include "ServerSettings.h"
#include "game/cloudsave/ApiConfig.h"
#include "game/cloudsave/ResponseData.h"
#include "game/cloudsave/UserGameDataContainer.h"

namespace {

namespace fs = std::filesystem;
using namespace Harnwick::API::UserGameData;
using Harnwick::API::ApiConfig;
using Clock = std::chrono::steady_clock;

// A client socket from a chosen loopback address (the server limits per address).
class RawConnection {
 public:
  RawConnection(int port, const char* from = "127.0.0.1") {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    (void)::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof(local));
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof(server)) == 0;
  }
  ~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Connected() const { return connected_; }
  // False once the server closed the connection.
  bool Send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }
  // The next whole answer (head and body), or "" when none came within the time.
  std::string ReadAnswer(int timeoutMillis = 3000) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMillis);
    for (;;) {
      const size_t end = pending_.find("\r\n\r\n");
      if (end != std::string::npos) {
        size_t length = 0;
        const size_t at = Lower(pending_.substr(0, end)).find("content-length: ");
        if (at != std::string::npos) length = std::stoul(pending_.substr(at + 16));
        if (pending_.size() >= end + 4 + length) {
          std::string answer = pending_.substr(0, end + 4 + length);
          pending_.erase(0, end + 4 + length);
          return answer;
        }
      }
      if (!Receive(deadline)) return "";
    }
  }
  // True when the server closes the connection within the time (reading and dropping anything).
  bool ClosedWithin(int millis) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(millis);
    while (Receive(deadline)) {
    }
    return closed_;
  }

 private:
  static std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }
  // Waits for bytes until the deadline; false on time-out or close.
  bool Receive(Clock::time_point deadline) {
    if (closed_) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd wait{fd_, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(left)) <= 0) return false;
    char buffer[65536];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) {
      closed_ = true;
      return false;
    }
    pending_.append(buffer, static_cast<size_t>(n));
    return true;
  }

  int fd_ = -1;
  bool connected_ = false;
  bool closed_ = false;
  std::string pending_;
};

int ResultCodeOf(const std::string& answer) {
  const size_t body = answer.find("\r\n\r\n");
  if (body == std::string::npos) return -1000;
  auto parsed = ResponseData::FromJson(answer.substr(body + 4));
  return parsed ? parsed.Value().ResultCode : -1000;
}

std::string Post(const std::string& path, const std::string& body, const std::string& extraHeaders = "") {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + extraHeaders +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string Chunked(const std::string& path, size_t chunks, size_t chunkSize) {
  std::string text = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
  char size[32];
  std::snprintf(size, sizeof size, "%zx\r\n", chunkSize);
  for (size_t i = 0; i < chunks; ++i) text += size + std::string(chunkSize, ' ') + "\r\n";
  return text + "0\r\n\r\n";
}

class HostileClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("velm-hostile-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
    auto settings = saveserver::ServerSettings::LoadFile(std::string(VELM_SOURCE_DIR) + "/server/settings/local.json");
    ASSERT_TRUE(settings.Ok());
    settings_ = settings.Value();
    settings_.port = 0;
    saveserver::ServerLimits& l = settings_.limits;
    l.deviceBurst = l.deviceRequestsPerSecond = 1000;
    l.addressBurst = l.addressRequestsPerSecond = 100000;
    l.keepAliveSeconds = 1;
    l.requestHeadSeconds = 1;
    l.readTimeoutSeconds = 2;
    l.maxBodyBytes = 64 * 1024;
    l.workerThreads = 8;
    settings_.quota.addressNewSlotBurst = 1000;
    auto config = ApiConfig::LoadFile(std::string(VELM_SOURCE_DIR) + "/content/assets/CloudSave/settings.json");
    ASSERT_TRUE(config.Ok());
    config_ = config.Value();
  }
  void TearDown() override {
    server_.reset();
    store_.reset();
    fs::remove_all(folder_);
  }
  void Start() {
    if (!store_) {
      auto store = saveserver::OpenSaveStore((folder_ / "saves.sqlite3").string());
      ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
      store_ = std::move(store).Value();
    }
    server_ = std::make_unique<saveserver::SaveServer>(settings_, *store_);
    ASSERT_TRUE(server_->Start().Ok());
  }
  int Port() const { return server_->Port(); }

  std::string SaveBody(const std::string& uuid, const std::string& data = "{}", const std::string& email = "",
                       const std::string& password = "") {
    const std::string key = UserGameDataContainer::BuildRequestKey(config_);
    RequestSaveData request = UserGameDataContainer::BuildSaveRequest(config_, data, key, uuid, {"M", "M", "Linux"});
    request.Email = email;
    request.Password = password;
    return request.ToJson();
  }
  std::string LoadBody(const std::string& uuid, const std::string& email = "", const std::string& password = "") {
    const std::string key = UserGameDataContainer::BuildRequestKey(config_);
    RequestLoadData request = UserGameDataContainer::BuildLoadRequest(config_, key, uuid, {"M", "M", "Linux"});
    request.Email = email;
    request.Password = password;
    return request.ToJson();
  }
  // One request on a connection of its own; the answer's result code.
  int Exchange(const std::string& request, const char* from = "127.0.0.1") {
    RawConnection connection(Port(), from);
    if (!connection.Send(request)) return -1000;
    return ResultCodeOf(connection.ReadAnswer());
  }
  bool Stored(const std::string& uuid) {
    auto stored = store_->Load(config_.GAME_SERVICE_ID, uuid);
    return stored.Ok() && stored.Value().has_value();
  }

  fs::path folder_;
  saveserver::ServerSettings settings_;
  ApiConfig config_;
  std::unique_ptr<saveserver::SaveStore> store_;
  std::unique_ptr<saveserver::SaveServer> server_;
};

TEST_F(HostileClientTest, BodiesOverTheLimitAreRefusedWhileReadingAndTheConnectionIsClosed) {
  Start();
  const std::string path = "/v1/userGameData/save/";
  const std::string valid = SaveBody("device-small");
  struct Case {
    std::string what;
    std::string request;
    int code;
    bool closed;
    std::string storedDevice;
  };
  const std::vector<Case> cases = {
      {"announced larger than the limit, body never sent",
       "POST " + path + " HTTP/1.1\r\nHost: h\r\nContent-Length: 1073741824\r\n\r\n", 6, true, ""},
      {"chunked, 16 MiB in 64 KiB chunks", Chunked(path, 256, 64 * 1024), 6, true, ""},
      {"chunked, one chunk that announces 1 GiB", "POST " + path + " HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n40000000\r\n", 6, true, ""},
      {"chunked, a valid request within the limit",
       "POST " + path + " HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n" +
           [&] { char s[16]; std::snprintf(s, sizeof s, "%zx\r\n", valid.size()); return std::string(s); }() + valid +
           "\r\n0\r\n\r\n",
       0, false, "device-small"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawConnection connection(Port());
    // The sender may be cut off before it has sent everything: that is the point.
    std::thread sender([&] { (void)connection.Send(c.request); });
    const std::string answer = connection.ReadAnswer();
    EXPECT_EQ(ResultCodeOf(answer), c.code) << answer;
    EXPECT_EQ(connection.ClosedWithin(c.closed ? 2000 : 300), c.closed);
    sender.join();
    if (!c.storedDevice.empty()) {
      EXPECT_TRUE(Stored(c.storedDevice));
    }
  }
}

TEST_F(HostileClientTest, PipelinedRequestsAreAnsweredInOrder) {
  Start();
  const std::string save = "/v1/userGameData/save/";
  const std::string load = "/v1/userGameData/load/";
  RawConnection connection(Port());
  // Three in one write: a save, a load of it, a load of a device with nothing saved.
  ASSERT_TRUE(connection.Send(Post(save, SaveBody("device-p", "{\"autoSavedData\":[7]}")) +
                              Post(load, LoadBody("device-p")) + Post(load, LoadBody("device-none"))));
  const std::string first = connection.ReadAnswer(), second = connection.ReadAnswer(), third = connection.ReadAnswer();
  EXPECT_EQ(ResultCodeOf(first), 0) << first;
  EXPECT_EQ(ResultCodeOf(second), 0) << second;
  EXPECT_NE(second.find("autoSavedData"), std::string::npos) << second;
  EXPECT_EQ(ResultCodeOf(third), 1) << third;
  // A request cut off after the pipelined ones ends the connection at its deadline, unanswered.
  ASSERT_TRUE(connection.Send("GET /health HTTP/1.1\r\nHost"));
  EXPECT_TRUE(connection.ClosedWithin(3000));
}

TEST_F(HostileClientTest, SlowIdleAndHalfOpenConnectionsAreClosedAtTheirDeadlines) {
  Start();
  struct Case {
    std::string what;
    std::function<void(RawConnection&)> behave;  // runs until the server closes it
    int closedBeforeMillis;
  };
  auto drip = [](const std::string& text) {
    return [text](RawConnection& c) {
      for (char byte : text) {
        if (!c.Send(std::string(1, byte)) || c.ClosedWithin(200)) return;
      }
    };
  };
  const std::vector<Case> cases = {
      {"idle after connecting", [](RawConnection&) {}, 2500},
      {"a head one byte every 200 ms", drip("POST /v1/userGameData/save/ HTTP/1.1\r\nHost: 127.0.0.1\r\nX: " +
                                            std::string(200, 'x')), 3000},
      {"a head that never ends", [](RawConnection& c) { (void)c.Send("POST /v1/userGameData/save/ HTTP/1.1\r\n"); }, 2500},
      {"half a body", [](RawConnection& c) { (void)c.Send(Post("/v1/userGameData/save/", std::string(100, ' ')).substr(0, 150)); }, 4000},
  };
  // All at once, each on its own connection and thread.
  std::vector<char> closedInTime(cases.size(), 0);
  std::vector<std::thread> clients;
  for (size_t i = 0; i < cases.size(); ++i) {
    clients.emplace_back([&, i] {
      RawConnection connection(Port());
      const auto start = Clock::now();
      cases[i].behave(connection);
      const bool closed = connection.ClosedWithin(cases[i].closedBeforeMillis);
      closedInTime[i] = closed && Clock::now() - start < std::chrono::milliseconds(cases[i].closedBeforeMillis);
    });
  }
  for (std::thread& client : clients) client.join();
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_TRUE(closedInTime[i]) << cases[i].what;
}

TEST_F(HostileClientTest, HonestDevicesAreServedWhileHundredsOfSlowConnectionsAreOpen) {
  settings_.limits.requestHeadSeconds = 30;  // the flood lasts the whole test
  settings_.limits.keepAliveSeconds = 30;
  Start();
  // 300 connections from ten other addresses, each sending the start of a head and no more.
  std::vector<std::unique_ptr<RawConnection>> flood;
  for (int i = 0; i < 300; ++i) {
    const std::string from = "127.0.1." + std::to_string(1 + i % 10);
    flood.push_back(std::make_unique<RawConnection>(Port(), from.c_str()));
    (void)flood.back()->Send("POST /v1/userGameData/save/ HTTP/1.1\r\nHost: 1");
  }
  for (int i = 0; i < 20; ++i) {
    const std::string device = "device-honest-" + std::to_string(i);
    const auto start = Clock::now();
    EXPECT_EQ(Exchange(Post("/v1/userGameData/save/", SaveBody(device))), 0);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  }
}

TEST_F(HostileClientTest, AnAddressGetsItsShareOfConnectionsAndRequestsWrongKeysIncluded) {
  settings_.limits.maxConnectionsPerAddress = 2;
  settings_.limits.addressBurst = 5;
  settings_.limits.addressRequestsPerSecond = 0.001;
  settings_.limits.keepAliveSeconds = 5;
  Start();
  {
    RawConnection a(Port(), "127.0.0.2"), b(Port(), "127.0.0.2");
    // A third from the same address is refused once the server has taken the two (on a busy
    // machine that can take a moment); another address is served.
    int third = -1;
    for (int tries = 0; tries < 60 && third != 7; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      third = Exchange(Post("/v1/userGameData/load/", LoadBody("device-x")), "127.0.0.2");
    }
    EXPECT_EQ(third, 7);
    EXPECT_EQ(Exchange(Post("/v1/userGameData/load/", LoadBody("device-x")), "127.0.0.3"), 1);
  }
  // Requests with a wrong key count against their address like any other.
  std::string wrongKey = LoadBody("device-y");
  nlohmann::json body = nlohmann::json::parse(wrongKey);
  body["Key"] = "AAAAAAAAAAAAAAAAAAAAAA==";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Exchange(Post("/v1/userGameData/load/", body.dump()), "127.0.0.4"), 4);
  EXPECT_EQ(Exchange(Post("/v1/userGameData/load/", body.dump()), "127.0.0.4"), 7);
  EXPECT_EQ(Exchange(Post("/v1/userGameData/load/", LoadBody("device-y")), "127.0.0.4"), 7);
  EXPECT_EQ(Exchange(Post("/v1/userGameData/load/", LoadBody("device-y")), "127.0.0.5"), 1);
}

TEST_F(HostileClientTest, MadeUpDeviceIdsMeetTheStorageQuota) {
  struct Case {
    std::string what;
    saveserver::StorageQuota quota;
    int acceptedNewSlots;
    bool keptAcrossRestart;  // the database's slots and bytes are; an address's allowance is not
  };
  saveserver::StorageQuota perAddress;
  perAddress.addressNewSlotBurst = 3;
  perAddress.addressNewSlotsPerHour = 0.001;
  saveserver::StorageQuota slots;
  slots.maxSlots = 4;
  saveserver::StorageQuota bytes;
  bytes.maxStoredBytes = 5000;  // each save below holds 1,000 bytes
  const std::vector<Case> cases = {
      {"new slots per address", perAddress, 3, false}, {"slots in all", slots, 4, true}, {"bytes in all", bytes, 5, true}};
  const std::string data(1000, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings_.quota = c.quota;
    store_.reset();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    Start();
    int accepted = 0;
    for (int i = 0; i < 10; ++i) {
      const int code = Exchange(Post("/v1/userGameData/save/", SaveBody("made-up-" + std::to_string(i), data)));
      if (code == 0) ++accepted;
      else EXPECT_EQ(code, 7);
    }
    EXPECT_EQ(accepted, c.acceptedNewSlots);
    EXPECT_FALSE(Stored("made-up-9"));
    // A device that has its slot still saves, as long as it does not grow the bytes past the quota.
    EXPECT_EQ(Exchange(Post("/v1/userGameData/save/", SaveBody("made-up-0", data))), 0);
    // The quota counts what the database already holds when a server starts.
    if (c.keptAcrossRestart) {
      server_.reset();
      Start();
      EXPECT_EQ(Exchange(Post("/v1/userGameData/save/", SaveBody("made-up-new", data))), 7);
    }
  }
}

}  // namespace
