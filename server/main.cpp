// velm-save-server: the cloud save server. Reads its key material and limits from a settings
// file, stores saves in SQLite (default) or PostgreSQL, and stops cleanly on SIGINT/SIGTERM.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <sys/resource.h>
#include <string>

#include "src/SaveServer.h"
#include "src/SaveStore.h"
#include "src/ServerSettings.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kUsage =
    "usage: velm-save-server --settings FILE [--host HOST] [--port PORT] [--database DB]\n"
    "  --settings FILE  key material and limits (JSON); required\n"
    "  --host HOST      address to listen on (default 127.0.0.1, or the settings' \"host\")\n"
    "  --port PORT      port to listen on (default 8787, or the settings' \"port\"; 0 = any)\n"
    "  --database DB    a SQLite file path (default velm-save-server.sqlite3), or\n"
    "                   postgresql://user@host:port/dbname (or a libpq key=value string) for a\n"
    "                   database shared by several servers\n";

// Every connection is a descriptor: the soft limit (often 1024) is raised as far as the hard
// limit allows, so that maxConnections open connections do not run the server out of them.
void RaiseDescriptorLimit(size_t connections) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  // With 1000 connections, wanted is 1256: a soft limit of 1024 rises to 1256 under a hard limit
  // of 4096, but only to 1100 under a hard limit of 1100.
  const rlim_t wanted = static_cast<rlim_t>(connections) + 256;
  if (limit.rlim_cur >= wanted) return;
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
  (void)::setrlimit(RLIMIT_NOFILE, &limit);
}

bool ParsePort(const char* text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // An empty text leaves end at its start and "80x" leaves it on the x, so both are refused. A
  // number too big for a long comes back as the largest or smallest long and fails the range
  // check. out is written only on success.
  if (end == text || *end != '\0' || value < 0 || value > 65535) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string settingsPath;
  std::string host;
  std::string database;
  // -1 means that no --port was given; 0 cannot mean that, as it is a valid choice asking for any
  // free port.
  int port = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the argument after the option and moves i onto it, so the loop does not read it again
    // as an option. Whatever follows is taken, even another option's name.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "velm-save-server: %s needs a value\n%s", name, kUsage);
        // Status 2 is for a wrong command line; failures in the settings, the store or the start
        // return 1.
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--settings") {
      settingsPath = value("--settings");
    } else if (arg == "--host") {
      host = value("--host");
    } else if (arg == "--database") {
      database = value("--database");
    } else if (arg == "--port") {
      if (!ParsePort(value("--port"), port)) {
        std::fprintf(stderr, "velm-save-server: --port must be a number from 0 to 65535\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "velm-save-server: unknown argument \"%s\"\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  if (settingsPath.empty()) {
    std::fprintf(stderr, "velm-save-server: --settings FILE is required\n%s", kUsage);
    return 2;
  }
  auto loaded = saveserver::ServerSettings::LoadFile(settingsPath);
  if (!loaded) {
    std::fprintf(stderr, "velm-save-server: %s\n", loaded.ErrorMessage().c_str());
    return 1;
  }
  saveserver::ServerSettings settings = std::move(loaded).Value();
  // The command line wins over the settings file. An empty value, as in --host "", counts as not
  // given.
  if (!host.empty()) settings.host = host;
  if (port >= 0) settings.port = port;
  if (!database.empty()) settings.database = database;

  // Signals are taken by sigwait on this thread; every thread started later inherits the mask.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // This has to come before anything below starts a thread: a thread with these signals unblocked
  // could take SIGINT and end the process with no clean stop. A signal that arrives during
  // start-up stays pending until sigwait takes it.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // Writing to a connection that its peer has closed then gives an error instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);

  RaiseDescriptorLimit(settings.limits.maxConnections);

  saveserver::StoreOptions storeOptions;
  storeOptions.sqliteSyncEveryCommit = settings.sqliteSynchronous == "FULL";
  auto store = saveserver::OpenSaveStore(settings.database, storeOptions);
  if (!store) {
    std::fprintf(stderr, "velm-save-server: %s\n", store.ErrorMessage().c_str());
    return 1;
  }
  // Declared after the store it is given, so it is destroyed before the store on each return
  // below.
  saveserver::SaveServer server(settings, *store.Value());
  if (auto started = server.Start(); !started) {
    std::fprintf(stderr, "velm-save-server: %s\n", started.ErrorMessage().c_str());
    return 1;
  }
  // The port is asked of the server because settings.port may be 0.
  engine::Log::Info("velm-save-server: listening on http://", settings.host, ":", server.Port(), " with ",
                    store.Value()->Describe(), ", ", settings.games.size(), " game(s)");
  std::fflush(stderr);

  int received = 0;
  sigwait(&signals, &received);
  engine::Log::Info("velm-save-server: ", received == SIGINT ? "SIGINT" : "SIGTERM", ", stopping");
  server.Stop();
  const auto& stats = server.Stats();
  engine::Log::Info("velm-save-server: stopped after ", stats.saves.load(), " saves, ", stats.loads.load(),
                    " loads, ", stats.refusals.load(), " refusals, ", stats.serverErrors.load(), " database errors");
  return 0;
}
