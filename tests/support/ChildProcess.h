#pragma once
// Programs the backend tests start: a real PostgreSQL server, the backend program, a mail server.
// A child runs with its output in a file; the test waits for it, signals it or kills it.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lh::test {

class ChildProcess {
 public:
  /// Starts `argv` with standard output and error going to `log`.
  ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& log);
  /// Kills the child if it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  /// Waits for the end; the exit code, or 128 + signal.
  int Wait();
  void Signal(int signal);
  bool Running();

  /// Runs `argv` to its end; its exit code.
  static int Run(const std::vector<std::string>& argv, const std::filesystem::path& log);

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

/// The text of `file`, empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

/// A TCP port of 127.0.0.1 that nothing listens on right now.
int FreeLoopbackPort();

}  // namespace lh::test
