#pragma once
// A non-blocking HTTP client. Requests run inside libcurl's multi interface, which the frame
// loop polls once per frame (Update phase, before every component), so nothing blocks and no
// thread is started. Every request's completion runs exactly once, on the main thread, from
// Poll(); never from inside Send(). While requests are open the client is an activity source,
// so the idle loop keeps running frames instead of sleeping. The transfers run in a loadable
// module (HttpTransport.h) that the first Send loads; when it cannot be loaded, every request
// fails as a connection failure that says why, from a later Poll like any other.
//
// One client is current at a time (Current()); the app makes one after the engine, tests make
// their own. Destroying the client drops its open requests without calling their completions.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Engine;

// How a request ended. Transport failures (no connection, time-out, reset) and HTTP errors
// (a status of 400 or above) are told apart; any other status arrives as Completed.
enum class HttpOutcome { Completed, ConnectionFailed, HttpError };

struct HttpRequest {
  std::string method = "POST";  // "GET" or "POST"
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // The engine's defaults: give up connecting after 15 s, and on the whole request after 60 s.
  int64_t connectTimeoutMillis = 15'000;
  int64_t timeoutMillis = 60'000;
};

struct HttpResponse {
  HttpOutcome outcome = HttpOutcome::ConnectionFailed;
  long status = 0;     // the HTTP status, 0 when no answer arrived
  std::string body;    // the response body as received
  std::string error;   // what went wrong, for the two failure outcomes
};

class HttpClient {
 public:
  using RequestId = uint64_t;
  using Completion = std::function<void(const HttpResponse&)>;

  // A body larger than this is cut off and the request fails: nothing the game asks for is
  // anywhere near it, and an endless answer must not fill the memory.
  static constexpr size_t kMaxResponseBytes = 64u << 20;

  // Polls from the engine's Update phase and reports activity to it while requests are open.
  explicit HttpClient(Engine& engine);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client made last and not yet destroyed; null when there is none.
  static HttpClient* Current();

  // Starts a request; its completion runs from a later Poll(). Ids are never 0.
  RequestId Send(HttpRequest request, Completion done);
  // Drops an open request; its completion is never called. False when it is not open.
  bool Cancel(RequestId id);
  // Moves every open request on and reports the ones that finished.
  void Poll();
  size_t OpenRequests() const;
  // Sleeps until one of the open requests has socket activity or the time-out passes
  // (tools and tests that drive frames themselves; the frame loop never calls it).
  void WaitForActivity(int timeoutMillis);

 private:
  struct Transfer;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
