#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/Assert.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/frame/Engine.h"

namespace engine {
namespace {

HttpClient* g_currentClient = nullptr;

// Polling comes before every component's Update, so completions are seen in the same frame.
constexpr int kPollOrder = -1'000'000;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct HttpClient::Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  Completion done;
  std::string body;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

struct HttpClient::State {
  Engine* engine = nullptr;
  CURLM* multi = nullptr;
  std::map<RequestId, std::unique_ptr<Transfer>> open;
  RequestId nextId = 1;
  Engine::HandlerId pollHandler = 0;
  Engine::HandlerId activityHandler = 0;
  HttpClient* previous = nullptr;
};

HttpClient::HttpClient(Engine& engine) : state_(std::make_unique<State>()) {
  InitCurlOnce();
  state_->engine = &engine;
  state_->multi = curl_multi_init();
  VELM_ASSERT(state_->multi != nullptr, "curl_multi_init failed");
  state_->pollHandler = engine.AddPhaseHandler(FramePhase::Update, [this] { Poll(); }, kPollOrder);
  state_->activityHandler = engine.AddActivitySource([this] { return OpenRequests() > 0; });
  state_->previous = g_currentClient;
  g_currentClient = this;
}

HttpClient::~HttpClient() {
  state_->engine->RemoveHandler(state_->pollHandler);
  state_->engine->RemoveHandler(state_->activityHandler);
  for (auto& [id, transfer] : state_->open) curl_multi_remove_handle(state_->multi, transfer->easy);
  state_->open.clear();
  curl_multi_cleanup(state_->multi);
  if (g_currentClient == this) g_currentClient = state_->previous;
}

HttpClient* HttpClient::Current() { return g_currentClient; }

HttpClient::RequestId HttpClient::Send(HttpRequest request, Completion done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = state_->nextId++;
  transfer->done = std::move(done);
  transfer->easy = curl_easy_init();
  VELM_ASSERT(transfer->easy != nullptr, "curl_easy_init failed");
  CURL* easy = transfer->easy;

  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMillis));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMillis));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (t->body.size() + bytes > kMaxResponseBytes) {
      t->tooLarge = true;
      return 0;  // makes curl end the transfer with a write error
    }
    t->body.append(data, bytes);
    return bytes;
  });
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  if (request.method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // The size first, so a body with zero bytes inside is copied whole.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.data());
  } else if (request.method != "GET") {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  for (const auto& [name, value] : request.headers) {
    transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
  }
  // No "Expect: 100-continue" round trip before larger bodies.
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

  const RequestId id = transfer->id;
  curl_multi_add_handle(state_->multi, easy);
  state_->open.emplace(id, std::move(transfer));
  return id;
}

bool HttpClient::Cancel(RequestId id) {
  auto it = state_->open.find(id);
  if (it == state_->open.end()) return false;
  curl_multi_remove_handle(state_->multi, it->second->easy);
  state_->open.erase(it);
  return true;
}

size_t HttpClient::OpenRequests() const { return state_->open.size(); }

void HttpClient::WaitForActivity(int timeoutMillis) {
  if (state_->open.empty()) return;
  curl_multi_poll(state_->multi, nullptr, 0, timeoutMillis, nullptr);
}

void HttpClient::Poll() {
  if (state_->open.empty()) return;
  int running = 0;
  curl_multi_perform(state_->multi, &running);

  // Finished transfers are taken out of the client before any completion runs, so a
  // completion may send or cancel requests freely.
  std::vector<std::pair<std::unique_ptr<Transfer>, HttpResponse>> finished;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(state_->multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    curl_multi_remove_handle(state_->multi, easy);
    auto it = std::find_if(state_->open.begin(), state_->open.end(),
                           [easy](const auto& entry) { return entry.second->easy == easy; });
    if (it == state_->open.end()) continue;
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    state_->open.erase(it);

    HttpResponse response;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK) {
      response.outcome = HttpOutcome::ConnectionFailed;
      if (transfer->tooLarge) {
        response.error = Format("the response is larger than {0} bytes", kMaxResponseBytes);
      } else {
        response.error = transfer->errorBuffer[0] != '\0' ? std::string(transfer->errorBuffer)
                                                          : std::string(curl_easy_strerror(code));
      }
    } else if (response.status >= 400) {
      response.outcome = HttpOutcome::HttpError;
      response.error = Format("HTTP/1.1 {0}", response.status);
    } else {
      response.outcome = HttpOutcome::Completed;
      if (response.status != 200) response.error = Format("HTTP/1.1 {0}", response.status);
    }
    response.body = std::move(transfer->body);
    finished.emplace_back(std::move(transfer), std::move(response));
  }
  for (auto& [transfer, response] : finished) {
    if (transfer->done) transfer->done(response);
  }
}

}  // namespace engine
