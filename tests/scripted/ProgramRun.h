#pragma once
// The game program and the backend program run as a player or a script would run them: as their
// own processes, with their command lines, reading the report the game writes at exit.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/HeadlessGame.h"

namespace lh::test {

struct ProgramResult {
  int exitCode = -1;
  /// The --report file; null when none was written.
  nlohmann::json report;
  /// What the program wrote on standard error.
  std::string errors;
};

/// One headless run of the game program on `dataDir`, with `args` after --headless, --data-dir,
/// --report and (unless `args` name their own) --resources of the shipped resources.
ProgramResult RunGame(const std::filesystem::path& dataDir, const std::vector<std::string>& args);

/// The game program running headless on `dataDir` with `args` (and the shipped resources) until it
/// is killed, by Kill() or when the object goes, as a crash or a power cut would end it.
class RunningGame {
 public:
  RunningGame(const std::filesystem::path& dataDir, const std::vector<std::string>& args);
  ~RunningGame() { Kill(); }
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  /// False when the program could not be started.
  bool Started() const { return pid_ > 0; }
  /// Ends it with SIGKILL and waits until it is gone; nothing when it is not running.
  void Kill();
  /// What it wrote on standard error so far.
  std::string Errors() const;

 private:
  TempFolder files_;
  pid_t pid_ = -1;
};

/// Writes `text` to a file in `folder` and returns its path (input scripts, title data).
std::filesystem::path WriteFile(const std::filesystem::path& folder, const std::string& name, const std::string& text);

/// The backend program on a free loopback port, serving `titleData`; stopped with SIGTERM when the
/// object goes.
class BackendProgram {
 public:
  explicit BackendProgram(const nlohmann::json& titleData);
  ~BackendProgram();
  BackendProgram(const BackendProgram&) = delete;
  BackendProgram& operator=(const BackendProgram&) = delete;

  /// "http://127.0.0.1:port"; empty when the program did not start.
  const std::string& Address() const { return address_; }

 private:
  TempFolder files_;
  pid_t pid_ = -1;
  int output_ = -1;  ///< read end of its standard output
  std::string address_;
};

}  // namespace lh::test
