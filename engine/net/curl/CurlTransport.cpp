// The HTTP module: HttpTransport over libcurl's multi interface (no threads, no blocking).
// Built as a loadable module so libcurl loads with the first request.
#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Format.h"
#include "engine/net/HttpTransport.h"

namespace engine {
namespace {

// Kept on the heap because curl holds raw pointers into it (the error buffer and the write
// callback's user pointer). Its address must not change while the handle lives.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  size_t maxBytes = 0;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

class CurlTransport final : public HttpTransport {
 public:
  explicit CurlTransport(size_t maxResponseBytes) : maxBytes_(maxResponseBytes) {
    // libcurl's global set-up must run before its other calls and is shared by the process, so
    // later transports skip it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
  }
  ~CurlTransport() override {
    // Each easy handle leaves the multi handle before its Transfer cleans it up, and the multi
    // handle goes last.
    for (auto& [id, transfer] : open_) curl_multi_remove_handle(multi_, transfer->easy);
    open_.clear();
    if (multi_) curl_multi_cleanup(multi_);
  }
  bool Ready() const { return multi_ != nullptr; }

  void Start(uint64_t id, const HttpRequest& request) override;
  void Cancel(uint64_t id) override {
    auto it = open_.find(id);
    if (it == open_.end()) return;
    curl_multi_remove_handle(multi_, it->second->easy);
    open_.erase(it);
  }
  void Perform(std::vector<std::pair<uint64_t, HttpResponse>>& finished) override;
  void Wait(int timeoutMillis) override {
    if (!open_.empty()) curl_multi_poll(multi_, nullptr, 0, timeoutMillis, nullptr);
  }

 private:
  size_t maxBytes_;
  CURLM* multi_ = nullptr;
  std::map<uint64_t, std::unique_ptr<Transfer>> open_;
  // Start reports nothing itself; its failures wait here for the next Perform. Cancel does not
  // search this list, but HttpClient::Poll skips ids it no longer has open.
  std::vector<std::pair<uint64_t, HttpResponse>> failedToStart_;
};

void CurlTransport::Start(uint64_t id, const HttpRequest& request) {
  auto transfer = std::make_unique<Transfer>();
  transfer->maxBytes = maxBytes_;
  transfer->easy = curl_easy_init();
  if (!transfer->easy) {
    HttpResponse response;
    response.error = "cannot start an HTTP transfer";
    failedToStart_.emplace_back(id, std::move(response));
    return;
  }
  CURL* easy = transfer->easy;
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMillis));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMillis));
  // The unary plus turns the lambda into a plain function pointer, which the variadic setopt
  // needs. A body may reach the limit exactly: with maxBytes 100 and 90 bytes held, a chunk of 10
  // is kept and a chunk of 11 ends the transfer.
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (t->body.size() + bytes > t->maxBytes) {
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
    // curl copies the body here, so the request may be gone once Start returns, as it is after
    // HttpClient::Send.
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.data());
  } else if (request.method != "GET") {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  for (const auto& [name, value] : request.headers) {
    transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
  }
  // No "Expect: 100-continue" round trip before larger bodies.
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  // curl keeps only a pointer to this list, so the Transfer owns it and frees it after the easy
  // handle.
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  curl_multi_add_handle(multi_, easy);
  open_.emplace(id, std::move(transfer));
}

void CurlTransport::Perform(std::vector<std::pair<uint64_t, HttpResponse>>& finished) {
  for (auto& failed : failedToStart_) finished.push_back(std::move(failed));
  failedToStart_.clear();
  if (open_.empty()) return;
  int running = 0;
  // The running count is not used; finished transfers are found through the message queue below.
  curl_multi_perform(multi_, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    // Read before the handle is removed, because the message does not survive that call.
    const CURLcode code = message->data.result;
    curl_multi_remove_handle(multi_, easy);
    auto it = std::find_if(open_.begin(), open_.end(), [easy](const auto& entry) { return entry.second->easy == easy; });
    if (it == open_.end()) continue;
    // Taken out of the map but kept alive to the end of this pass: the status, error buffer and
    // body are still read from it.
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    const uint64_t id = it->first;
    open_.erase(it);

    HttpResponse response;
    // The status can be set on a failed transfer too: a 200 answer cut off for its size ends as
    // ConnectionFailed with status 200 and the part of the body kept so far.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK) {
      response.outcome = HttpOutcome::ConnectionFailed;
      // Checked first, since curl itself would only report a general write error.
      if (transfer->tooLarge) {
        response.error = Format("the response is larger than {0} bytes", transfer->maxBytes);
      } else {
        response.error = transfer->errorBuffer[0] != '\0' ? std::string(transfer->errorBuffer)
                                                          : std::string(curl_easy_strerror(code));
      }
    } else if (response.status >= 400) {
      response.outcome = HttpOutcome::HttpError;
      response.error = Format("HTTP/1.1 {0}", response.status);
    } else {
      response.outcome = HttpOutcome::Completed;
      // A 204, for example, is Completed yet carries the text "HTTP/1.1 204", so callers must
      // judge success by outcome and not by an empty error.
      if (response.status != 200) response.error = Format("HTTP/1.1 {0}", response.status);
    }
    response.body = std::move(transfer->body);
    finished.emplace_back(id, std::move(response));
  }
}

}  // namespace
}  // namespace engine

// C linkage keeps the name unmangled, so it can be looked up as kMakeTransportEntry. The caller
// owns the result; null means the multi handle could not be made.
extern "C" __attribute__((visibility("default"))) engine::HttpTransport* velm_make_http_transport(
    size_t maxResponseBytes) {
  auto transport = std::make_unique<engine::CurlTransport>(maxResponseBytes);
  return transport->Ready() ? transport.release() : nullptr;
}
