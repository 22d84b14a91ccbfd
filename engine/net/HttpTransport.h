#pragma once
// What the HTTP module (engine/net/curl, libcurl's multi interface) implements behind
// HttpClient: transfers by id, moved on by Perform, which hands back the finished ones. No
// threads; everything runs on the caller's thread. The module is loaded by the first request,
// so a run that never talks to a server never loads libcurl and the libraries behind it.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine {

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual void Start(uint64_t id, const HttpRequest& request) = 0;
  virtual void Cancel(uint64_t id) = 0;
  // Moves every open transfer on and appends the ones that ended, with their outcome.
  virtual void Perform(std::vector<std::pair<uint64_t, HttpResponse>>& finished) = 0;
  // Sleeps until a transfer has socket activity or the time-out passes.
  virtual void Wait(int timeoutMillis) = 0;
};

// The module's entry point: a transport that cuts answers off past maxResponseBytes.
using MakeHttpTransportFunction = HttpTransport* (*)(size_t maxResponseBytes);
inline constexpr const char* kHttpModule = "velm_http_curl";
inline constexpr const char* kMakeTransportEntry = "velm_make_http_transport";

}  // namespace engine
