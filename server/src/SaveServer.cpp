/*
 * Answers the save protocol, a health check and optional static content over HTTP. A request first
 * passes CheckHead by address, then Handle picks a route, and HandleProtocol takes protocol calls
 * through CheckRequest, the device limit, the slot's owner and, for a save, the new-slot limit and
 * the quota before the store is written. Protocol refusals travel as a result code inside an HTTP
 * 200 answer, while other paths get plain HTTP statuses. The store is only referenced, so it must
 * outlive the server.
 */
#include "SaveServer.h"

#include <openssl/crypto.h>

#include <chrono>
#include <functional>
#include <vector>

#include "AccountKey.h"
#include "DeviceRateLimiter.h"
#include "HttpServer.h"
#include "ProtocolRequest.h"
#include "StaticContent.h"
#include "QuotaTracker.h"
#include "engine/core/Format.h"
#include "game/cloudsave/ResponseData.h"

namespace saveserver {
namespace {

using Harnwick::API::UserGameData::ResponseData;
using Harnwick::API::UserGameData::ResultCode;

// Wall-clock time, because the value is stored and has to mean the same to other processes and
// after a restart.
int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Decides the form of a refusal and ignores the method, so a GET on these paths is refused in
// protocol form too.
bool IsProtocolPath(const std::string& path) {
  return path == "/v1/userGameData/save" || path == "/v1/userGameData/save/" || path == "/v1/userGameData/load" ||
         path == "/v1/userGameData/load/";
}

HttpAnswer Answer(const ResponseData& response) { return HttpAnswer{200, "application/json", response.ToJson(), false}; }

HttpAnswer Status(int status) { return HttpAnswer{status, "application/json", engine::Format("{{\"status\":{0}}}", status), false}; }

bool SameAccount(const std::string& stored, const std::string& given) {
  return stored.size() == given.size() && CRYPTO_memcmp(stored.data(), given.data(), stored.size()) == 0;
}

HttpLimits HttpLimitsOf(const ServerLimits& limits) {
  HttpLimits http;
  http.maxHeadBytes = limits.maxHeadBytes;
  http.maxBodyBytes = limits.maxBodyBytes;
  http.maxConnections = limits.maxConnections;
  http.maxConnectionsPerAddress = limits.maxConnectionsPerAddress;
  http.idleSeconds = limits.keepAliveSeconds;
  http.headSeconds = limits.requestHeadSeconds;
  http.bodySeconds = limits.readTimeoutSeconds;
  http.workerThreads = limits.workerThreads;
  return http;
}

}  // namespace

// Handle runs on several worker threads while CheckHead and Refuse come from event threads, so the
// limiters and counters are shared between threads.
struct SaveServer::Impl final : HttpService {
  // The first route whose path matches decides; its method is compared afterwards, which is how a
  // wrong method gets 405 rather than 404.
  struct Route {
    std::string method;
    std::function<bool(const std::string& path)> matches;
    std::function<HttpAnswer(const HttpRequest&)> handle;
  };

  ServerSettings settings;
  SaveStore& store;
  DeviceRateLimiter deviceRequests;
  // The same buckets kept per peer address: every request, and the slots it makes.
  DeviceRateLimiter addressRequests;
  DeviceRateLimiter addressNewSlots;
  QuotaTracker quota;
  std::vector<Route> routes;
  StaticContent content;
  Counters counters;
  HttpServer http;  // last: it calls the members above until it is stopped

  // Members are initialised in declaration order and s is moved from first, so the others must
  // read settings. The new-slot rate is turned from hours to seconds: 36 an hour gives 0.01.
  // Routes are filled before Start and read without a lock, so none may be added while serving.
  Impl(ServerSettings s, SaveStore& st)
      : settings(std::move(s)),
        store(st),
        deviceRequests(settings.limits.deviceRequestsPerSecond, settings.limits.deviceBurst),
        addressRequests(settings.limits.addressRequestsPerSecond, settings.limits.addressBurst),
        addressNewSlots(settings.quota.addressNewSlotsPerHour / 3600.0, settings.quota.addressNewSlotBurst),
        quota(settings.quota, st),
        content(settings.contentFolder),
        http(HttpLimitsOf(settings.limits), *this) {
    routes.push_back({"POST", [](const std::string& p) { return p == "/v1/userGameData/save" || p == "/v1/userGameData/save/"; },
                      [this](const HttpRequest& r) { return HandleProtocol(r, Operation::Save); }});
    routes.push_back({"POST", [](const std::string& p) { return p == "/v1/userGameData/load" || p == "/v1/userGameData/load/"; },
                      [this](const HttpRequest& r) { return HandleProtocol(r, Operation::Load); }});
    routes.push_back({"GET", [](const std::string& p) { return p == "/health"; },
                      [this](const HttpRequest&) { return HandleHealth(); }});
    if (content.Enabled()) {
      auto isContent = [](const std::string& p) { return p.rfind(StaticContent::kPrefix, 0) == 0; };
      auto serve = [this](const HttpRequest& r) {
        auto file = content.Find(r.head.path);
        return file ? HttpAnswer{200, file->contentType, std::move(file->body), false} : Status(404);
      };
      routes.push_back({"GET", std::move(isContent), std::move(serve)});
    }
  }

  // Counts protocol refusals only; plain Status answers leave the counter alone.
  HttpAnswer Refusal(ResultCode code, const std::string& description) {
    ++counters.refusals;
    return Answer(ResponseData::Make(code, description));
  }

  std::optional<HttpAnswer> CheckHead(const HttpHead& head) override {
    // Before anything is read or checked, so that requests with a wrong key count too.
    if (!addressRequests.Allow(head.address)) {
      if (IsProtocolPath(head.path)) return Refusal(ResultCode::ConnectionOverflow, "too many requests from this address");
      return Status(429);
    }
    return std::nullopt;
  }

  HttpAnswer Refuse(const HttpHead& head, HttpRefusal why) override {
    const bool protocol = IsProtocolPath(head.path);
    if (why == HttpRefusal::TooManyConnections) {
      return protocol ? Refusal(ResultCode::ConnectionOverflow, "too many connections") : Status(503);
    }
    return protocol ? Refusal(ResultCode::RequestInvalid,
                              engine::Format("the body is larger than {0} bytes", settings.limits.maxBodyBytes))
                    : Status(413);
  }

  HttpAnswer Handle(const HttpRequest& request) override {
    for (const Route& route : routes) {
      if (route.matches(request.head.path)) {
        return route.method == request.head.method ? route.handle(request) : Status(405);
      }
    }
    return Status(404);
  }

  // Asks the database as well, so a running process whose database is gone reports 503.
  HttpAnswer HandleHealth() {
    if (auto status = store.Ping(); !status) return HttpAnswer{503, "application/json", "{\"status\":\"database unavailable\"}", false};
    return HttpAnswer{200, "application/json", "{\"status\":\"ok\"}", false};
  }

  HttpAnswer DatabaseFailed() {
    ++counters.serverErrors;
    return Answer(ResponseData::Make(ResultCode::SERVER_ERROR, "the database failed"));
  }

  HttpAnswer HandleProtocol(const HttpRequest& http, Operation operation) {
    ProtocolRequest request;
    const CheckOutcome check = CheckRequest(http.body, operation, settings, request);
    if (!check.Ok()) return Refusal(check.code, check.description);
    // Comes after the key check, so requests with a wrong key do not use up a device's allowance.
    if (!deviceRequests.Allow(request.gameServiceId + '\n' + request.appUuid)) {
      return Refusal(ResultCode::ConnectionOverflow, "too many requests from this device");
    }
    const std::string accountKey = AccountKey(request.gameServiceId, request.email, request.password);
    // A save loads the slot too: its owner, whether it is new and its old size are needed below.
    auto existing = store.Load(request.gameServiceId, request.appUuid);
    if (!existing) return DatabaseFailed();
    const std::optional<StoredSave>& slot = existing.Value();
    // Applies to loads as well, before any data is returned. A slot with an empty account key is
    // open to every caller that got this far.
    if (slot && !slot->accountKey.empty() && !SameAccount(slot->accountKey, accountKey)) {
      return Refusal(ResultCode::InvalidAccount, "this slot belongs to another account");
    }
    if (operation == Operation::Load) {
      ++counters.loads;
      if (!slot) return Answer(ResponseData::Make(ResultCode::EmptyGameData, "nothing is saved for this device"));
      return Answer(ResponseData::Make(ResultCode::SUCCESS, "loaded", slot->gameData));
    }

    const bool newSlot = !slot.has_value();
    // The sizes are made signed before subtracting, so 700 bytes over 1000 give -300 instead of
    // wrapping. A new slot counts in full.
    const int64_t growth =
        static_cast<int64_t>(request.gameData.size()) - (slot ? static_cast<int64_t>(slot->gameData.size()) : 0);
    // The newSlot test must stay first: replacing an existing slot then takes nothing from the
    // address's allowance.
    if (newSlot && !addressNewSlots.Allow(http.head.address)) {
      return Refusal(ResultCode::ConnectionOverflow, "too many new slots from this address");
    }
    if (!quota.Admits(newSlot, growth)) return Refusal(ResultCode::ConnectionOverflow, "the storage quota is reached");

    // The fields are moved out, so request must not be read from here on; growth and the account
    // key were taken from it earlier.
    SaveRecord record;
    record.gameServiceId = std::move(request.gameServiceId);
    record.appUuid = std::move(request.appUuid);
    record.gameData = std::move(request.gameData);
    record.deviceModel = std::move(request.deviceModel);
    record.deviceType = std::move(request.deviceType);
    record.osType = std::move(request.osType);
    record.savedAtMillis = NowMillis();
    record.accountKey = accountKey;
    auto saved = store.Save(record);
    if (!saved) return DatabaseFailed();
    // A save of another account that bound the slot in the meantime.
    if (saved.Value() == SaveOutcome::AccountMismatch) {
      return Refusal(ResultCode::InvalidAccount, "this slot belongs to another account");
    }
    // Counted only after the store has reported success, so a failed or refused save does not
    // change the totals.
    quota.Record(newSlot, growth);
    ++counters.saves;
    return Answer(ResponseData::Make(ResultCode::SUCCESS, "saved"));
  }
};

SaveServer::SaveServer(ServerSettings settings, SaveStore& store)
    : impl_(std::make_unique<Impl>(std::move(settings), store)) {}

// Stops serving while impl_ is still whole, as requests being answered use its members.
SaveServer::~SaveServer() { Stop(); }

engine::Status SaveServer::Start() { return impl_->http.Start(impl_->settings.host, impl_->settings.port); }

int SaveServer::Port() const { return impl_->http.Port(); }

void SaveServer::Stop() {
  if (impl_) impl_->http.Stop();
}

// The reference is valid only as long as the server, and its values change while requests run.
const SaveServer::Counters& SaveServer::Stats() const { return impl_->counters; }

}  // namespace saveserver
