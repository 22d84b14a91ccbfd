/*
 * Drives a private PostgreSQL server through the installed command-line programs, each run as a
 * shell command. Create settles the binaries, folder, user and port in that order, since initdb
 * and pg_ctl need them, and ends in Start. Stop and Start can then alternate on the same data and
 * port, so Address stays valid.
 */
#include "PostgresCluster.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "support/LoopbackPort.h"

namespace fs = std::filesystem;

namespace {

// The newest server programs of the installed PostgreSQL versions.
std::string FindBinFolder() {
  std::vector<fs::path> found;
  std::error_code error;
  // With the error code, a missing folder is an empty listing, not an exception.
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
    if (fs::exists(entry.path() / "bin" / "initdb")) found.push_back(entry.path() / "bin");
  }
  if (found.empty()) return {};
  std::sort(found.begin(), found.end());
  return found.back().string();
}

}  // namespace

PostgresCluster::~PostgresCluster() {
  // The server must be down before its data folder is deleted.
  if (running_) Stop();
  if (!folder_.empty()) {
    std::error_code error;
    fs::remove_all(folder_, error);
  }
}

bool PostgresCluster::Run(const std::string& command) {
  const std::string full = runAs_ + command + " >>" + folder_ + "/commands.log 2>&1";
  return std::system(full.c_str()) == 0;
}

bool PostgresCluster::Create() {
  bin_ = FindBinFolder();
  if (bin_.empty()) {
    problem_ = "PostgreSQL is not installed (no initdb under /usr/lib/postgresql/*/bin)";
    return false;
  }
  std::string pattern = (fs::temp_directory_path() / "velm-pg-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    problem_ = "cannot make a temp folder for the cluster";
    return false;
  }
  // Set only once the folder exists, so the destructor removes nothing else.
  folder_ = pattern;
  if (::geteuid() == 0) {
    const passwd* postgres = ::getpwnam("postgres");
    if (postgres == nullptr) {
      problem_ = "running as root and there is no postgres user to run the cluster as";
      return false;
    }
    // mkdtemp makes the folder for its owner alone, so initdb could not enter it as postgres.
    if (::chown(folder_.c_str(), postgres->pw_uid, postgres->pw_gid) != 0) {
      problem_ = "cannot hand the cluster folder to the postgres user";
      return false;
    }
    runAs_ = "runuser -u postgres -- ";
  }
  port_ = testing_support::UnusedLoopbackPort();
  if (!Run(bin_ + "/initdb -D " + folder_ + "/data -A trust -U postgres --no-sync")) {
    problem_ = "initdb failed (see " + folder_ + "/commands.log)";
    return false;
  }
  return Start();
}

bool PostgresCluster::Start() {
  const std::string options = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k " + folder_ +
                              " -c fsync=off -c max_connections=200";
  // -w waits until the server takes connections.
  if (!Run(bin_ + "/pg_ctl -D " + folder_ + "/data -l " + folder_ + "/server.log -o \"" + options + "\" -w start")) {
    problem_ = "pg_ctl start failed (see " + folder_ + "/server.log)";
    return false;
  }
  running_ = true;
  return true;
}

bool PostgresCluster::Stop() {
  const bool ok = Run(bin_ + "/pg_ctl -D " + folder_ + "/data -m fast -w stop");
  // After a failed stop it still counts as running, so the destructor tries again.
  running_ = !ok;
  return ok;
}

std::string PostgresCluster::Address() const {
  return "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/postgres";
}
