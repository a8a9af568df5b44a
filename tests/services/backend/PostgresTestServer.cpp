#include "tests/services/backend/PostgresTestServer.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace lh::test {

namespace {

/// The bin folder of the newest PostgreSQL installed, empty when there is none.
std::string PostgresBin() {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
    if (std::filesystem::exists(entry.path() / "bin" / "initdb")) found.push_back(entry.path() / "bin");
  }
  if (found.empty()) return "";
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return std::atoi(a.parent_path().filename().c_str()) < std::atoi(b.parent_path().filename().c_str());
  });
  return found.back().string();
}

}  // namespace

PostgresTestServer::PostgresTestServer() {
  bin_ = PostgresBin();
  if (bin_.empty()) {
    skip_ = "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb; scripts/install-deps installs it)";
    return;
  }
  char pattern[] = "/tmp/lanehold-pg-XXXXXX";
  if (!::mkdtemp(pattern)) {
    skip_ = "no temporary folder for the PostgreSQL cluster";
    return;
  }
  folder_ = pattern;
  if (::geteuid() == 0) {
    // initdb and the server refuse root: both run as an unprivileged user that owns the folder.
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || ::chown(folder_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
      skip_ = "running as root and the user \"nobody\" cannot own the PostgreSQL folder";
      return;
    }
    runAs_ = "nobody";
  }
  auto command = [&](std::vector<std::string> argv) {
    if (!runAs_.empty()) argv.insert(argv.begin(), {"runuser", "-u", runAs_, "--"});
    return argv;
  };
  const std::filesystem::path log = folder_ / "setup.log";
  const std::string data = (folder_ / "data").string();
  if (ChildProcess::Run(command({bin_ + "/initdb", "-D", data, "-U", "lanehold", "--auth=trust", "-E", "UTF8",
                                 "--no-sync", "--no-instructions"}),
                        log) != 0) {
    skip_ = "initdb failed: " + ReadFile(log);
    return;
  }
  port_ = FreeLoopbackPort();
  const std::string options = "-p " + std::to_string(port_) + " -k " + folder_.string() +
                              " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200";
  if (ChildProcess::Run(command({bin_ + "/pg_ctl", "-D", data, "-l", (folder_ / "server.log").string(), "-w", "-t",
                                 "30", "-o", options, "start"}),
                        log) != 0) {
    skip_ = "the PostgreSQL server did not start: " + ReadFile(log) + ReadFile(folder_ / "server.log");
    return;
  }
  running_ = true;
}

PostgresTestServer::~PostgresTestServer() {
  if (running_) {
    std::vector<std::string> stop = {bin_ + "/pg_ctl", "-D", (folder_ / "data").string(), "-m", "immediate", "-w",
                                     "stop"};
    if (!runAs_.empty()) stop.insert(stop.begin(), {"runuser", "-u", runAs_, "--"});
    ChildProcess::Run(stop, "/dev/null");
  }
  std::error_code error;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
}

std::string PostgresTestServer::Address() const {
  return "postgresql://lanehold@127.0.0.1:" + std::to_string(port_) + "/postgres";
}

}  // namespace lh::test
