#pragma once
// A real PostgreSQL server for one test program: a fresh cluster made by initdb in a temporary
// folder and started with pg_ctl on a free loopback port, stopped and removed at the end. The
// server refuses to run as root, so under root it runs as the user "nobody". Where it cannot
// start (no PostgreSQL installed, no such user), SkipReason says why.

#include <filesystem>
#include <string>

namespace lh::test {

class PostgresTestServer {
 public:
  PostgresTestServer();
  ~PostgresTestServer();
  PostgresTestServer(const PostgresTestServer&) = delete;
  PostgresTestServer& operator=(const PostgresTestServer&) = delete;

  /// Empty when the server runs.
  const std::string& SkipReason() const { return skip_; }
  /// "postgresql://lanehold@127.0.0.1:<port>/postgres".
  std::string Address() const;

 private:
  std::filesystem::path folder_;
  std::string runAs_;
  std::string bin_;
  int port_ = 0;
  bool running_ = false;
  std::string skip_;
};

}  // namespace lh::test
