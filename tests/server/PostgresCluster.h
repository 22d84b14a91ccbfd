#pragma once
// A throwaway PostgreSQL cluster for the tests: initdb into a temp folder, started on a free
// port of 127.0.0.1 with its socket in that folder, stopped and deleted afterwards. When the
// tests run as root, the cluster runs as the postgres user (initdb refuses root).
#include <string>

class PostgresCluster {
 public:
  PostgresCluster() = default;
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  // Creates and starts the cluster; false with Problem() telling why.
  bool Create();
  bool Start();
  bool Stop();
  const std::string& Problem() const { return problem_; }
  // postgresql://postgres@127.0.0.1:PORT/postgres
  std::string Address() const;

 private:
  bool Run(const std::string& command);

  std::string bin_;
  std::string folder_;
  std::string runAs_;  // "runuser -u postgres -- " when root
  int port_ = 0;
  bool running_ = false;
  std::string problem_;
};
