#pragma once
// The flags of the game program (the README's table lists them). A bad value stops the program with
// one short line naming the flag and what it takes; a file named by a flag that cannot be read stops
// it with the file's path. Both exit with kExitUsage.

#include <cstdint>
#include <optional>
#include <string>

#include "app/GameLoop.h"

namespace lh {

/// Exit codes of the program.
inline constexpr int kExitOk = 0;
/// Broken shipped data, an unwritable report or screenshot, no window.
inline constexpr int kExitFailure = 1;
/// A bad command line: an unknown flag, a bad value, a file named by a flag that cannot be read.
inline constexpr int kExitUsage = 2;

struct LaunchOptions {
  bool headless = false;
  std::uint64_t seed = 1;
  std::string scene;
  std::string dataDir;
  std::string resources;
  std::string reportFile;
  /// The battle to start at; checked against the level table once it is loaded.
  std::optional<int> level;
  /// --daily: the daily challenge of the current date (--now's when given).
  bool daily = false;
  /// --endless: the endless mode.
  bool endless = false;
  std::string openNotification;
  /// The backend address (http://host:port, "local" for the game's own, "off" for none); empty: Build.xml's.
  std::string backend;
  /// The language of the run ("de"); checked against the strings tables once they are read.
  std::string language;
  /// --check-data was given (with `checkDataDir`, or alone for the game's own resources).
  bool checkData = false;
  std::string checkDataDir;
  PlayOptions play;
};

/// Reads the command line into `options`. Returns −1 when the game should go on, else the exit code:
/// kExitOk after --help (printed to standard output), kExitUsage after a problem (one line on
/// standard error).
int ReadCommandLine(int argc, char** argv, LaunchOptions& options);

/// The problem of a flag's value as the program prints it: "--level: there is no level 0: ...".
std::string FlagProblem(const std::string& flag, const std::string& problem);

}  // namespace lh
