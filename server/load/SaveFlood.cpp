// velm-save-flood: plays a hostile client against a save server on this machine, for the
// figures of scripts/flood-save-server.sh. Every mode is bounded in count and time, and talks
// to 127.0.0.0/8 only.
//
//   velm-save-flood --port PORT --chunked BYTES      one save whose chunked body is BYTES long
//   velm-save-flood --port PORT --oversized BYTES    one save announcing BYTES and sending them
//   velm-save-flood --port PORT --slow CONNECTIONS --seconds S
//        CONNECTIONS connections from 127.0.1.1-127.0.1.10, each sending its head one byte
//        every 2 s, opened again when the server closes them, for S seconds
//   velm-save-flood --port PORT --made-up-ids --settings CLIENT_SETTINGS --seconds S
//        [--data-bytes N] saves with a new device id each, as fast as one connection goes
// Each prints one line of what happened.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "game/cloudsave/ApiConfig.h"
#include "game/cloudsave/ResponseData.h"
#include "game/cloudsave/UserGameDataContainer.h"

namespace {

using Harnwick::API::ApiConfig;
using namespace Harnwick::API::UserGameData;
using Clock = std::chrono::steady_clock;

int Connect(int port, const std::string& from) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
  (void)::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local));
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(static_cast<uint16_t>(port));
  server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof(server)) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads what has arrived without waiting; false once the server closed the connection.
bool Drain(int fd, std::string* into = nullptr, int waitMillis = 0) {
  pollfd wait{fd, POLLIN, 0};
  while (::poll(&wait, 1, waitMillis) > 0) {
    char buffer[65536];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n <= 0) return false;
    if (into) into->append(buffer, static_cast<size_t>(n));
    waitMillis = 0;
  }
  return true;
}

int CodeOf(const std::string& answer) {
  const size_t body = answer.find("\r\n\r\n");
  if (body == std::string::npos) return -1000;
  auto parsed = ResponseData::FromJson(answer.substr(body + 4));
  return parsed ? parsed.Value().ResultCode : -1000;
}

// Sends a body of `bytes` after the head, chunked or announced, until the server stops taking it.
int BigBody(int port, unsigned long long bytes, bool chunked) {
  const int fd = Connect(port, "127.0.0.1");
  if (fd < 0) return std::puts("cannot connect"), 1;
  std::string head = "POST /v1/userGameData/save/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
  head += chunked ? "Transfer-Encoding: chunked\r\n\r\n" : "Content-Length: " + std::to_string(bytes) + "\r\n\r\n";
  const size_t piece = 64 * 1024;
  char size[32];
  std::snprintf(size, sizeof size, "%zx\r\n", piece);
  const std::string block = chunked ? size + std::string(piece, ' ') + "\r\n" : std::string(piece, ' ');
  std::string answer;
  unsigned long long sent = 0;
  bool open = ::send(fd, head.data(), head.size(), MSG_NOSIGNAL) > 0;
  const auto start = Clock::now();
  while (open && sent < bytes && Clock::now() - start < std::chrono::seconds(60)) {
    const ssize_t n = ::send(fd, block.data(), block.size(), MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += piece;
    open = Drain(fd, &answer);
  }
  if (open && chunked) (void)::send(fd, "0\r\n\r\n", 5, MSG_NOSIGNAL);
  const bool closed = !Drain(fd, &answer, 3000);
  std::printf("%s body of %llu bytes: sent %llu bytes, answer code %d, connection %s\n",
              chunked ? "chunked" : "announced", bytes, sent, CodeOf(answer), closed ? "closed" : "still open");
  ::close(fd);
  return 0;
}

int Slow(int port, int connections, double seconds) {
  struct Slowpoke {
    int fd = -1;
    size_t sent = 0;
    std::string from;
  };
  const std::string head = "POST /v1/userGameData/save/ HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " +
                           std::string(4096, 'x') + "\r\n\r\n";
  std::vector<Slowpoke> flood(static_cast<size_t>(connections));
  for (size_t i = 0; i < flood.size(); ++i) flood[i].from = "127.0.1." + std::to_string(1 + i % 10);
  long long opened = 0, closedByServer = 0, refusedAtConnect = 0;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    for (Slowpoke& s : flood) {
      if (s.fd >= 0 && !Drain(s.fd)) {
        ::close(s.fd);
        s.fd = -1;
        ++closedByServer;
      }
      if (s.fd < 0) {
        s.fd = Connect(port, s.from);
        s.sent = 0;
        if (s.fd < 0) {
          ++refusedAtConnect;
          continue;
        }
        ++opened;
      }
      if (s.sent < head.size() && ::send(s.fd, head.data() + s.sent, 1, MSG_NOSIGNAL) == 1) ++s.sent;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
  }
  for (Slowpoke& s : flood) {
    if (s.fd >= 0) ::close(s.fd);
  }
  std::printf("slow flood: %d connections for %.0f s: %lld opened, %lld closed by the server, %lld failed to connect\n",
              connections, seconds, opened, closedByServer, refusedAtConnect);
  return 0;
}

int MadeUpIds(int port, const std::string& settings, double seconds, size_t dataBytes) {
  auto config = ApiConfig::LoadFile(settings);
  if (!config) return std::printf("%s\n", config.ErrorMessage().c_str()), 1;
  const std::string key = UserGameDataContainer::BuildRequestKey(config.Value());
  const std::string data(dataBytes, 'x');
  long long accepted = 0, refused = 0, other = 0, acceptedBeforeFirstRefusal = -1;
  int fd = -1;
  std::string pending;
  const auto start = Clock::now();
  for (long long i = 0; Clock::now() - start < std::chrono::duration<double>(seconds) && i < 1'000'000; ++i) {
    if (fd < 0) {
      fd = Connect(port, "127.0.0.1");
      pending.clear();
      if (fd < 0) break;
    }
    const std::string body =
        UserGameDataContainer::BuildSaveRequest(config.Value(), data, key, "made-up-" + std::to_string(i), {"M", "M", "Linux"})
            .ToJson();
    const std::string request = "POST /v1/userGameData/save/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    bool open = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    // One answer: its head and as many body bytes as it announces.
    for (;;) {
      const size_t end = pending.find("\r\n\r\n");
      const size_t length = pending.find("Content-Length: ");
      if (end != std::string::npos && length != std::string::npos &&
          pending.size() >= end + 4 + std::stoul(pending.substr(length + 16))) {
        break;
      }
      if (!open || !Drain(fd, &pending, 5000)) {
        open = false;
        break;
      }
    }
    const int code = CodeOf(pending);
    const size_t end = pending.find("\r\n\r\n");
    if (end != std::string::npos) pending.erase(0, end + 4 + std::stoul(pending.substr(pending.find("Content-Length: ") + 16)));
    if (code == 0) ++accepted;
    else if (code == 7) ++refused;
    else ++other;
    if (code == 7 && acceptedBeforeFirstRefusal < 0) acceptedBeforeFirstRefusal = accepted;
    if (!open || pending.find("Connection: close") != std::string::npos) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd >= 0) ::close(fd);
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("made-up ids for %.1f s, %zu bytes of data each: %lld stored (%.1f MiB, %.1f MiB/s), %lld refused with 7, "
              "%lld other; first refusal after %lld stored\n",
              elapsed, dataBytes, accepted, accepted * double(dataBytes) / (1 << 20),
              accepted * double(dataBytes) / (1 << 20) / elapsed, refused, other, acceptedBeforeFirstRefusal);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  std::string mode, settings;
  unsigned long long amount = 0;
  double seconds = 10;
  size_t dataBytes = 64 * 1024;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : "";
    if (arg == "--port") port = std::atoi(value), ++i;
    else if (arg == "--chunked" || arg == "--oversized" || arg == "--slow") mode = arg, amount = std::strtoull(value, nullptr, 10), ++i;
    else if (arg == "--made-up-ids") mode = arg;
    else if (arg == "--settings") settings = value, ++i;
    else if (arg == "--seconds") seconds = std::atof(value), ++i;
    else if (arg == "--data-bytes") dataBytes = std::strtoull(value, nullptr, 10), ++i;
    else return std::fprintf(stderr, "velm-save-flood: unknown argument %s\n", arg.c_str()), 2;
  }
  if (port <= 0 || mode.empty() || seconds <= 0 || seconds > 600 || amount > (1ull << 40)) {
    return std::fprintf(stderr, "velm-save-flood: give --port and one mode (see the source); at most 600 s\n"), 2;
  }
  if (mode == "--chunked" || mode == "--oversized") return BigBody(port, amount, mode == "--chunked");
  if (mode == "--slow") return Slow(port, static_cast<int>(std::min<unsigned long long>(amount, 2000)), seconds);
  return MadeUpIds(port, settings, seconds, dataBytes);
}
