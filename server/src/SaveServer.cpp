#include "SaveServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

#include "ConnectionQueue.h"
#include "DeviceRateLimiter.h"
#include "ProtocolRequest.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/cloudsave/ResponseData.h"

namespace saveserver {
namespace {

using Harnwick::API::UserGameData::ResponseData;
using Harnwick::API::UserGameData::ResultCode;

constexpr const char* kJson = "application/json";

int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool IsProtocolPath(const std::string& path) {
  return path == "/v1/userGameData/save" || path == "/v1/userGameData/save/" || path == "/v1/userGameData/load" ||
         path == "/v1/userGameData/load/";
}

void Answer(httplib::Response& res, const ResponseData& response) {
  res.status = 200;
  res.set_content(response.ToJson(), kJson);
}

}  // namespace

struct SaveServer::Impl {
  ServerSettings settings;
  SaveStore& store;
  DeviceRateLimiter limiter;
  httplib::Server http;
  std::thread thread;
  int port = 0;
  int listenSocket = -1;
  Counters counters;

  Impl(ServerSettings s, SaveStore& st)
      : settings(std::move(s)),
        store(st),
        limiter(settings.limits.deviceRequestsPerSecond, settings.limits.deviceBurst) {}

  void Refuse(httplib::Response& res, ResultCode code, const std::string& description) {
    ++counters.refusals;
    Answer(res, ResponseData::Make(code, description));
  }

  void Handle(const httplib::Request& req, httplib::Response& res, Operation operation) {
    ProtocolRequest request;
    const CheckOutcome check = CheckRequest(req.body, operation, settings, request);
    if (!check.Ok()) {
      Refuse(res, check.code, check.description);
      return;
    }
    if (!limiter.Allow(request.gameServiceId + '\n' + request.appUuid)) {
      Refuse(res, ResultCode::ConnectionOverflow, "too many requests from this device");
      return;
    }
    if (operation == Operation::Save) {
      SaveRecord record;
      record.gameServiceId = std::move(request.gameServiceId);
      record.appUuid = std::move(request.appUuid);
      record.gameData = std::move(request.gameData);
      record.deviceModel = std::move(request.deviceModel);
      record.deviceType = std::move(request.deviceType);
      record.osType = std::move(request.osType);
      record.savedAtMillis = NowMillis();
      if (auto status = store.Save(record); !status) {
        ++counters.serverErrors;
        Answer(res, ResponseData::Make(ResultCode::SERVER_ERROR, "the database failed"));
        return;
      }
      ++counters.saves;
      Answer(res, ResponseData::Make(ResultCode::SUCCESS, "saved"));
      return;
    }
    auto loaded = store.Load(request.gameServiceId, request.appUuid);
    if (!loaded) {
      ++counters.serverErrors;
      Answer(res, ResponseData::Make(ResultCode::SERVER_ERROR, "the database failed"));
      return;
    }
    ++counters.loads;
    if (!loaded.Value()) {
      Answer(res, ResponseData::Make(ResultCode::EmptyGameData, "nothing is saved for this device"));
      return;
    }
    Answer(res, ResponseData::Make(ResultCode::SUCCESS, "loaded", std::move(*loaded.Value())));
  }

  void Install() {
    const ServerLimits& limits = settings.limits;
    const size_t maxConnections = limits.maxConnections;
    http.new_task_queue = [maxConnections] { return new ConnectionQueue(maxConnections); };
    http.set_payload_max_length(limits.maxBodyBytes);
    http.set_read_timeout(limits.readTimeoutSeconds, 0);
    http.set_write_timeout(limits.readTimeoutSeconds, 0);
    http.set_keep_alive_timeout(limits.keepAliveSeconds);
    // Answers go out at once rather than waiting on the client's delayed acknowledgement.
    http.set_tcp_nodelay(true);
    // A device keeps its connection; closing it every few requests would race its next one.
    http.set_keep_alive_max_count(100000);
    // The listening socket: reusable at once after a restart, and noted so that Start() can
    // give it a deep backlog (cpp-httplib listens with a backlog of 5, and the connections of
    // many devices arriving together would wait out SYN retries).
    http.set_socket_options([this](int socket) {
      const int yes = 1;
      ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
      listenSocket = socket;
    });

    // Runs before the body is read: overflowing connections and bodies announced larger than
    // the limit are answered at once, and the body is not read into the request. (cpp-httplib
    // 0.11 keeps the connection until its next read: bytes of an unread body do not parse as a
    // request, and the connection ends there or after the keep-alive time.)
    http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
      if (ConnectionQueue::InOverflow()) {
        Refuse(res, ResultCode::ConnectionOverflow, "too many connections");
        res.set_header("Connection", "close");
        return httplib::Server::HandlerResponse::Handled;
      }
      if (req.method == "POST" && IsProtocolPath(req.path) && req.has_header("Content-Length")) {
        const std::string length = req.get_header_value("Content-Length");
        const unsigned long long bytes = std::strtoull(length.c_str(), nullptr, 10);
        if (bytes > settings.limits.maxBodyBytes) {
          Refuse(res, ResultCode::RequestInvalid,
                 engine::Format("the body is larger than {0} bytes", settings.limits.maxBodyBytes));
          res.set_header("Connection", "close");
          return httplib::Server::HandlerResponse::Handled;
        }
      }
      return httplib::Server::HandlerResponse::Unhandled;
    });

    auto save = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res, Operation::Save); };
    auto load = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res, Operation::Load); };
    http.Post("/v1/userGameData/save/?", save);
    http.Post("/v1/userGameData/load/?", load);

    // Static content for the game's content-server address: read-only files below the folder
    // (cpp-httplib refuses paths that climb out of it).
    if (!settings.contentFolder.empty() && !http.set_mount_point("/content", settings.contentFolder))
      engine::Log::Error("the content folder ", settings.contentFolder, " cannot be served");

    http.Get("/health", [this](const httplib::Request&, httplib::Response& res) {
      if (auto status = store.Ping(); !status) {
        res.status = 503;
        res.set_content("{\"status\":\"database unavailable\"}", kJson);
        return;
      }
      res.set_content("{\"status\":\"ok\"}", kJson);
    });

    // A body that cpp-httplib refused itself (one without a length that grew too large, say)
    // is still answered in the protocol's form on the protocol's paths.
    http.set_error_handler(httplib::Server::HandlerWithResponse([this](const httplib::Request& req, httplib::Response& res) {
      if (IsProtocolPath(req.path) && req.method == "POST" && (res.status == 413 || res.status == 400)) {
        const bool tooLarge = res.status == 413;
        Refuse(res, ResultCode::RequestInvalid, tooLarge ? "the body is too large" : "the request is malformed");
        res.set_header("Connection", "close");
        return httplib::Server::HandlerResponse::Handled;
      }
      if (res.body.empty()) res.set_content(engine::Format("{{\"status\":{0}}}", res.status), kJson);
      return httplib::Server::HandlerResponse::Handled;
    }));
  }
};

SaveServer::SaveServer(ServerSettings settings, SaveStore& store)
    : impl_(std::make_unique<Impl>(std::move(settings), store)) {
  impl_->Install();
}

SaveServer::~SaveServer() { Stop(); }

engine::Status SaveServer::Start() {
  Impl& impl = *impl_;
  if (impl.settings.port == 0) {
    impl.port = impl.http.bind_to_any_port(impl.settings.host);
  } else {
    impl.port = impl.http.bind_to_port(impl.settings.host, impl.settings.port) ? impl.settings.port : -1;
  }
  if (impl.port <= 0) {
    return engine::Error{engine::Format("cannot listen on {0}:{1}", impl.settings.host, impl.settings.port)};
  }
  if (impl.listenSocket >= 0) ::listen(impl.listenSocket, SOMAXCONN);  // a listening socket takes a new backlog
  impl.thread = std::thread([&impl] { impl.http.listen_after_bind(); });
  // A stop() that came before the accept loop runs would be lost: wait for the loop.
  for (int waited = 0; !impl.http.is_running(); ++waited) {
    if (waited > 5000) return engine::Error{"the accept loop did not start"};
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return {};
}

int SaveServer::Port() const { return impl_->port; }

void SaveServer::Stop() {
  if (!impl_) return;
  impl_->http.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

const SaveServer::Counters& SaveServer::Stats() const { return impl_->counters; }

}  // namespace saveserver
