#pragma once
// Runs a program of this build as a player's shell would: its own process, arguments, a working
// folder and environment, standard output and error captured, and its exit code or the signal that
// ended it.

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lh::test {

struct ProgramRun {
  std::filesystem::path program;
  std::vector<std::string> args;
  /// Working folder; empty: the test's own.
  std::filesystem::path folder;
  /// Variables to set (a value) or to remove (nothing) in the test's environment.
  std::map<std::string, std::optional<std::string>> env;
  /// Text to wait for on standard error (or the program's end) before `whileRunning` is called.
  std::string waitForError;
  /// Called with the process id once the program runs (to send it signals).
  std::function<void(int pid)> whileRunning;
};

struct ProgramResult {
  int exitCode = -1;  ///< −1 when a signal ended it
  int signal = 0;     ///< the signal that ended it, or 0
  std::string out;
  std::string err;
};

ProgramResult RunProgram(const ProgramRun& run);

/// The lines of `text`, without their line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace lh::test
