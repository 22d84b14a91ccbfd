#include "engine/net/HttpClient.h"

#include <algorithm>
#include <map>

#include "engine/core/SharedModule.h"
#include "engine/frame/Engine.h"
#include "engine/net/HttpTransport.h"

namespace engine {
namespace {

HttpClient* g_currentClient = nullptr;

// Polling comes before every component's Update, so completions are seen in the same frame.
constexpr int kPollOrder = -1'000'000;

}  // namespace

struct HttpClient::Transfer {
  Completion done;
};

struct HttpClient::State {
  Engine* engine = nullptr;
  std::unique_ptr<HttpTransport> transport;  // made by the first request
  std::string transportError;                // why there is none, once that failed
  std::map<RequestId, Transfer> open;
  std::vector<std::pair<uint64_t, HttpResponse>> undeliverable;  // failed before they started
  RequestId nextId = 1;
  Engine::HandlerId pollHandler = 0;
  Engine::HandlerId activityHandler = 0;
  HttpClient* previous = nullptr;

  HttpTransport* Transport() {
    if (transport || !transportError.empty()) return transport.get();
    auto entry = FindModuleEntry(kHttpModule, kMakeTransportEntry);
    if (!entry) {
      transportError = entry.ErrorMessage();
      return nullptr;
    }
    transport.reset(reinterpret_cast<MakeHttpTransportFunction>(entry.Value())(kMaxResponseBytes));
    if (!transport) transportError = "cannot start the HTTP client";
    return transport.get();
  }
};

HttpClient::HttpClient(Engine& engine) : state_(std::make_unique<State>()) {
  state_->engine = &engine;
  state_->pollHandler = engine.AddPhaseHandler(FramePhase::Update, [this] { Poll(); }, kPollOrder);
  state_->activityHandler = engine.AddActivitySource([this] { return OpenRequests() > 0; });
  state_->previous = g_currentClient;
  g_currentClient = this;
}

HttpClient::~HttpClient() {
  state_->engine->RemoveHandler(state_->pollHandler);
  state_->engine->RemoveHandler(state_->activityHandler);
  state_->transport.reset();
  if (g_currentClient == this) g_currentClient = state_->previous;
}

HttpClient* HttpClient::Current() { return g_currentClient; }

HttpClient::RequestId HttpClient::Send(HttpRequest request, Completion done) {
  const RequestId id = state_->nextId++;
  state_->open.emplace(id, Transfer{std::move(done)});
  if (HttpTransport* transport = state_->Transport()) {
    transport->Start(id, request);
  } else {
    // No transport at all: the request fails like one that found no server, from a later Poll.
    HttpResponse response;
    response.outcome = HttpOutcome::ConnectionFailed;
    response.error = state_->transportError;
    state_->undeliverable.emplace_back(id, std::move(response));
  }
  return id;
}

bool HttpClient::Cancel(RequestId id) {
  auto it = state_->open.find(id);
  if (it == state_->open.end()) return false;
  if (state_->transport) state_->transport->Cancel(id);
  std::erase_if(state_->undeliverable, [id](const auto& entry) { return entry.first == id; });
  state_->open.erase(it);
  return true;
}

size_t HttpClient::OpenRequests() const { return state_->open.size(); }

void HttpClient::WaitForActivity(int timeoutMillis) {
  if (state_->open.empty() || !state_->transport) return;
  state_->transport->Wait(timeoutMillis);
}

void HttpClient::Poll() {
  if (state_->open.empty()) return;
  std::vector<std::pair<uint64_t, HttpResponse>> ended;
  ended.swap(state_->undeliverable);
  if (state_->transport) state_->transport->Perform(ended);
  // Finished requests are taken out of the client before any completion runs, so a completion
  // may send or cancel requests freely.
  std::vector<std::pair<Completion, HttpResponse>> finished;
  for (auto& [id, response] : ended) {
    auto it = state_->open.find(id);
    if (it == state_->open.end()) continue;
    finished.emplace_back(std::move(it->second.done), std::move(response));
    state_->open.erase(it);
  }
  for (auto& [done, response] : finished) {
    if (done) done(response);
  }
}

}  // namespace engine
