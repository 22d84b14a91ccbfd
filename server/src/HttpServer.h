#pragma once
// The save server's HTTP/1.1 layer, on Boost.Beast: connections are served by a few event
// threads, so a connection that is slow, idle or half-open costs a socket and a small buffer,
// never a thread. What it enforces for every connection:
//   - at most `maxConnections` open at once, and `maxConnectionsPerAddress` from one address;
//     one more is answered by the service's TooManyConnections answer and closed;
//   - `idleSeconds` to begin a request, then `headSeconds` for the whole head (request line
//     and fields, at most `maxHeadBytes`), then `bodySeconds` for the whole body and as long
//     for the answer; a connection past a deadline is closed;
//   - a body larger than `maxBodyBytes` (announced, or chunked and counted as it arrives) is
//     not read: the service's BodyTooLarge answer goes out and the connection is closed;
//   - requests sent one after another without waiting (pipelined) are answered in order.
// The service's work (database calls, which block) runs on a pool of `workerThreads` threads.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Result.h"

namespace saveserver {

struct HttpLimits {
  size_t maxHeadBytes = 8192;
  size_t maxBodyBytes = 1u << 20;
  size_t maxConnections = 4096;
  size_t maxConnectionsPerAddress = 32;
  int idleSeconds = 5;
  int headSeconds = 5;
  int bodySeconds = 10;
  size_t workerThreads = 64;
};

struct HttpHead {
  std::string method;
  std::string path;  // the target without its query
  std::string address;  // the peer's IP address
};

struct HttpRequest {
  HttpHead head;
  std::string body;
};

struct HttpAnswer {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  bool close = false;  // close the connection once the answer is out
};

enum class HttpRefusal { TooManyConnections, BodyTooLarge };

class HttpService {
 public:
  virtual ~HttpService() = default;
  // Called on an event thread once the head is in, before the body is read. An answer here is
  // given in place of Handle() once the body is in (within the limits as any body). Must not block.
  virtual std::optional<HttpAnswer> CheckHead(const HttpHead& head) = 0;
  // The answer to a whole request; called on a worker thread.
  virtual HttpAnswer Handle(const HttpRequest& request) = 0;
  // The answer to a request refused by the HTTP layer itself. Must not block.
  virtual HttpAnswer Refuse(const HttpHead& head, HttpRefusal why) = 0;
};

class HttpServer {
 public:
  // The service must outlive the server.
  HttpServer(HttpLimits limits, HttpService& service);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds host:port (port 0: any free port) and starts serving.
  engine::Status Start(const std::string& host, int port);
  int Port() const;
  // Stops accepting, closes connections that wait for a request, lets the requests being
  // worked on be answered (for up to `bodySeconds`), then closes everything.
  void Stop();

  // Connections open now (for tests and the log).
  size_t OpenConnections() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace saveserver
