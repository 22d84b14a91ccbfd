#include "HttpServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace saveserver {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using error_code = beast::error_code;

constexpr size_t kEventThreads = 4;
// The most read into the buffer at once.
constexpr size_t kReadChunk = 16 * 1024;

std::string PathOf(beast::string_view target) {
  const size_t query = target.find('?');
  return std::string(query == beast::string_view::npos ? target : target.substr(0, query));
}

}  // namespace

struct HttpServer::Impl {
  HttpLimits limits;
  HttpService& service;

  // Declared before the I/O context: connections still queued in it when it is destroyed
  // take themselves off these.
  mutable std::mutex mutex;
  std::condition_variable drained;
  size_t open = 0;
  std::unordered_map<std::string, size_t> openByAddress;
  std::atomic<bool> stopping{false};
  struct Connection;
  std::map<Connection*, std::weak_ptr<Connection>> connections;

  asio::io_context io{static_cast<int>(kEventThreads)};
  // The acceptor and its retry timer run on one strand, as Stop() closes them from outside.
  asio::strand<asio::io_context::executor_type> acceptStrand = asio::make_strand(io);
  tcp::acceptor acceptor{acceptStrand};
  asio::steady_timer acceptRetry{acceptStrand};
  asio::thread_pool workers;
  std::vector<std::thread> eventThreads;
  int port = 0;
  bool stopped = false;

  Impl(HttpLimits l, HttpService& s) : limits(l), service(s), workers(l.workerThreads) {}

  void Accept();
  // Counts a new connection; false when it is one too many (in all or for its address).
  bool Admit(const std::string& address);
  void Leave(const std::string& address);
};

// One connection: reads a request, has it answered, writes the answer, and reads the next,
// in that order only, so pipelined requests are answered in order.
struct HttpServer::Impl::Connection : std::enable_shared_from_this<Connection> {
  Impl& server;
  beast::tcp_stream stream;
  std::string address;
  bool admitted = false;
  beast::flat_buffer buffer;
  std::optional<http::request_parser<http::string_body>> parser;
  HttpHead head;
  std::optional<HttpAnswer> refusal;  // the service's answer from the head, given after the body
  bool working = false;  // a whole request is being answered: Stop() lets it finish

  Connection(Impl& s, tcp::socket socket, std::string peer)
      : server(s), stream(std::move(socket)), address(std::move(peer)), buffer(s.limits.maxHeadBytes + kReadChunk) {}

  ~Connection() {
    if (admitted) server.Leave(address);
  }

  void Begin(bool admit) {
    admitted = admit;
    {
      std::lock_guard lock(server.mutex);
      server.connections[this] = weak_from_this();
    }
    ReadNext();
  }

  void ReadNext() {
    if (server.stopping) return Close();
    if (buffer.size() == 0) {
      // Idle until the next request's first bytes, then the head's own deadline.
      stream.expires_after(std::chrono::seconds(server.limits.idleSeconds));
      stream.async_read_some(buffer.prepare(kReadChunk), [self = shared_from_this()](error_code ec, size_t n) {
        if (ec) return self->Close();
        self->buffer.commit(n);
        self->ReadHead();
      });
      return;
    }
    ReadHead();
  }

  void ReadHead() {
    parser.emplace();
    parser->header_limit(static_cast<std::uint32_t>(server.limits.maxHeadBytes));
    parser->body_limit(server.limits.maxBodyBytes);
    stream.expires_after(std::chrono::seconds(server.limits.headSeconds));
    http::async_read_header(stream, buffer, *parser, [self = shared_from_this()](error_code ec, size_t) {
      self->OnHead(ec);
    });
  }

  void OnHead(error_code ec) {
    const auto& request = parser->get();
    if (ec == http::error::header_limit) return Send(HttpAnswer{431, "application/json", "{\"status\":431}", true});
    // An announced length above the limit is found as the head ends (the request line is read).
    if (ec == http::error::body_limit) {
      head = HttpHead{std::string(request.method_string()), PathOf(request.target()), address};
      return SendRefusal(HttpRefusal::BodyTooLarge);
    }
    if (ec && !parser->is_header_done()) {
      // Time-out, a peer that went away, or a head that is not HTTP.
      if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == asio::error::eof ||
          ec == asio::error::connection_reset || ec == asio::error::operation_aborted) {
        return Close();
      }
      return Send(HttpAnswer{400, "application/json", "{\"status\":400}", true});
    }
    head.method = std::string(request.method_string());
    head.path = PathOf(request.target());
    head.address = address;
    if (ec) return Send(HttpAnswer{400, "application/json", "{\"status\":400}", true});
    if (!admitted) return SendRefusal(HttpRefusal::TooManyConnections);
    // A refusal from the head is still given after the body, so the connection stays usable
    // (closing with the body unread would reset it and lose the answer).
    refusal = server.service.CheckHead(head);
    if (beast::iequals(request[http::field::expect], "100-continue")) {
      auto proceed = std::make_shared<http::response<http::empty_body>>(http::status::continue_, request.version());
      stream.expires_after(std::chrono::seconds(server.limits.bodySeconds));
      http::async_write(stream, *proceed, [self = shared_from_this(), proceed](error_code written, size_t) {
        if (written) return self->Close();
        self->ReadBody();
      });
      return;
    }
    ReadBody();
  }

  void ReadBody() {
    stream.expires_after(std::chrono::seconds(server.limits.bodySeconds));
    http::async_read(stream, buffer, *parser, [self = shared_from_this()](error_code ec, size_t) {
      if (ec == http::error::body_limit) return self->SendRefusal(HttpRefusal::BodyTooLarge);
      if (ec == beast::error::timeout || ec == http::error::end_of_stream || ec == http::error::partial_message ||
          ec == asio::error::eof || ec == asio::error::connection_reset || ec == asio::error::operation_aborted) {
        return self->Close();
      }
      if (ec) return self->Send(HttpAnswer{400, "application/json", "{\"status\":400}", true});
      if (self->refusal) {
        HttpAnswer answer = std::move(*self->refusal);
        self->refusal.reset();
        if (!self->parser->keep_alive()) answer.close = true;
        return self->Send(std::move(answer));
      }
      self->Work();
    });
  }

  void Work() {
    working = true;
    const bool keepAlive = parser->keep_alive();
    auto request = std::make_shared<HttpRequest>();
    request->head = head;
    request->body = parser->release().body();
    asio::post(server.workers, [self = shared_from_this(), request, keepAlive] {
      HttpAnswer answer;
      try {
        answer = self->server.service.Handle(*request);
      } catch (const std::exception& e) {
        engine::Log::Error("save server: a request failed: ", e.what());
        answer = HttpAnswer{500, "application/json", "{\"status\":500}", true};
      }
      if (!keepAlive) answer.close = true;
      request->body.clear();
      asio::post(self->stream.get_executor(),
                 [self, answer = std::move(answer)]() mutable { self->Send(std::move(answer)); });
    });
  }

  void SendRefusal(HttpRefusal why) {
    HttpAnswer answer = server.service.Refuse(head, why);
    answer.close = true;
    Send(std::move(answer));
  }

  void Send(HttpAnswer answer) {
    const unsigned version = parser && parser->is_header_done() ? parser->get().version() : 11;
    auto response = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(answer.status),
                                                                        version == 10 ? 10 : 11);
    response->set(http::field::content_type, answer.contentType);
    response->body() = std::move(answer.body);
    const bool close = answer.close || server.stopping;
    response->keep_alive(!close);
    response->prepare_payload();
    stream.expires_after(std::chrono::seconds(server.limits.bodySeconds));
    http::async_write(stream, *response, [self = shared_from_this(), response, close](error_code ec, size_t) {
      self->working = false;
      if (ec || close) return self->Close();
      self->ReadNext();
    });
  }

  void Close() {
    error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream.close();
    std::lock_guard lock(server.mutex);
    server.connections.erase(this);
  }
};

bool HttpServer::Impl::Admit(const std::string& address) {
  std::lock_guard lock(mutex);
  size_t& mine = openByAddress[address];
  if (open >= limits.maxConnections || mine >= limits.maxConnectionsPerAddress) {
    if (mine == 0) openByAddress.erase(address);
    return false;
  }
  ++open;
  ++mine;
  return true;
}

void HttpServer::Impl::Leave(const std::string& address) {
  std::lock_guard lock(mutex);
  if (auto it = openByAddress.find(address); it != openByAddress.end() && --it->second == 0) openByAddress.erase(it);
  --open;
  drained.notify_all();
}

void HttpServer::Impl::Accept() {
  acceptor.async_accept(asio::make_strand(io), [this](error_code ec, tcp::socket socket) {
    if (!acceptor.is_open()) return;
    if (ec) {
      // Out of descriptors, say: wait a moment instead of spinning on the error.
      engine::Log::Warning("save server: cannot accept a connection: ", ec.message());
      acceptRetry.expires_after(std::chrono::milliseconds(100));
      acceptRetry.async_wait([this](error_code) { Accept(); });
      return;
    }
    error_code peerError;
    const tcp::endpoint peer = socket.remote_endpoint(peerError);
    if (!peerError) {
      socket.set_option(tcp::no_delay(true), peerError);
      std::string address = peer.address().to_string();
      const bool admitted = Admit(address);
      // An overflowing connection is still read up to its head, so it gets an answer; it
      // holds no place, and its deadlines are as short as anyone's.
      auto connection = std::make_shared<Connection>(*this, std::move(socket), std::move(address));
      connection->Begin(admitted);
    }
    Accept();
  });
}

HttpServer::HttpServer(HttpLimits limits, HttpService& service) : impl_(std::make_shared<Impl>(limits, service)) {}

HttpServer::~HttpServer() { Stop(); }

engine::Status HttpServer::Start(const std::string& host, int port) {
  Impl& impl = *impl_;
  error_code ec;
  const asio::ip::address address = asio::ip::make_address(host == "localhost" ? "127.0.0.1" : host, ec);
  if (ec) return engine::Error{engine::Format("cannot listen on {0}:{1}: not an IP address", host, port)};
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
  impl.acceptor.open(endpoint.protocol(), ec);
  if (!ec) impl.acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) impl.acceptor.bind(endpoint, ec);
  if (!ec) impl.acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) return engine::Error{engine::Format("cannot listen on {0}:{1}: {2}", host, port, ec.message())};
  impl.port = impl.acceptor.local_endpoint().port();
  impl.Accept();
  for (size_t i = 0; i < kEventThreads; ++i) impl.eventThreads.emplace_back([&impl] { impl.io.run(); });
  return {};
}

int HttpServer::Port() const { return impl_->port; }

size_t HttpServer::OpenConnections() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->open;
}

void HttpServer::Stop() {
  Impl& impl = *impl_;
  if (impl.stopped) return;
  impl.stopped = true;
  impl.stopping = true;
  if (!impl.eventThreads.empty()) {
    asio::post(impl.acceptStrand, [&impl] {
      error_code ignored;
      impl.acceptor.close(ignored);
      impl.acceptRetry.cancel();
    });
    // Connections that are not being answered close now; the others after their answer.
    std::vector<std::shared_ptr<Impl::Connection>> live;
    {
      std::lock_guard lock(impl.mutex);
      for (auto& [raw, weak] : impl.connections) {
        if (auto connection = weak.lock()) live.push_back(std::move(connection));
      }
    }
    for (auto& connection : live) {
      asio::post(connection->stream.get_executor(), [connection] {
        if (!connection->working) connection->stream.cancel();
      });
    }
    live.clear();
    {
      std::unique_lock lock(impl.mutex);
      impl.drained.wait_for(lock, std::chrono::seconds(impl.limits.bodySeconds), [&impl] { return impl.open == 0; });
    }
  }
  impl.io.stop();
  for (std::thread& thread : impl.eventThreads) thread.join();
  impl.eventThreads.clear();
  impl.workers.join();
}

}  // namespace saveserver
