/*
 * Runs the game and backend programs as child processes and gathers what they leave behind. Every
 * start goes through Spawn, which sends standard error to a file that is read back later. RunGame
 * waits for the exit before it reads that file and the report, while the two classes keep the pid
 * and end their child with a signal. A pid of -1 means there is no child to signal or wait for.
 */
#include "tests/scripted/ProgramRun.h"

#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "tests/support/ChildProcess.h"

extern char** environ;

namespace lh::test {
namespace {

/// Starts `program` with `args`; its standard output goes to `out` (or is inherited when null),
/// its standard error to `errFile`.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, const int* out,
            const std::filesystem::path& errFile) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  // These pointers lead into `words`, which must not change or go before posix_spawn has returned.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (out) {
    posix_spawn_file_actions_adddup2(&actions, *out, STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, *out);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : pid;
}

// Gives the exit code, or 128 plus the signal number as a shell does: a child ended by SIGKILL (9)
// gives 137. It also reaps the child, so call it once per pid.
int WaitFor(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// The game's command line: --headless, --data-dir and the shipped resources (unless `args` name
/// their own), then `extra` and `args`.
std::vector<std::string> GameArguments(const std::filesystem::path& dataDir, const std::vector<std::string>& extra,
                                       const std::vector<std::string>& args) {
  std::vector<std::string> all{"--headless", "--data-dir", dataDir.string()};
  if (std::find(args.begin(), args.end(), "--resources") == args.end())
    all.insert(all.end(), {"--resources", ResourceFolder().string()});
  all.insert(all.end(), extra.begin(), extra.end());
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

}  // namespace

ProgramResult RunGame(const std::filesystem::path& dataDir, const std::vector<std::string>& args) {
  const auto report = dataDir / "report.json";
  const auto errors = dataDir / "stderr.txt";
  std::filesystem::create_directories(dataDir);
  // Tests run the game repeatedly on one folder; an old report would pass for that of a run that
  // wrote none.
  std::filesystem::remove(report);
  const std::vector<std::string> all = GameArguments(dataDir, {"--report", report.string()}, args);
  ProgramResult result;
  const pid_t pid = Spawn(LANEHOLD_GAME_PROGRAM, all, nullptr, errors);
  if (pid < 0) return result;
  result.exitCode = WaitFor(pid);
  result.errors = ReadFile(errors);
  // With exceptions off, a malformed report becomes a discarded value, which is neither null nor
  // an object.
  if (std::filesystem::exists(report)) result.report = nlohmann::json::parse(ReadFile(report), nullptr, false);
  return result;
}

RunningGame::RunningGame(const std::filesystem::path& dataDir, const std::vector<std::string>& args) {
  // Standard error goes to this object's own folder, because a RunGame on the same `dataDir`
  // truncates the stderr.txt there.
  pid_ = Spawn(LANEHOLD_GAME_PROGRAM, GameArguments(dataDir, {}, args), nullptr, files_.Path() / "stderr.txt");
}

void RunningGame::Kill() {
  if (pid_ <= 0) return;  // never a process group, never every process
  kill(pid_, SIGKILL);
  WaitFor(pid_);
  // Makes a second call, such as the destructor's after an explicit Kill(), do nothing.
  pid_ = -1;
}

std::string RunningGame::Errors() const { return ReadFile(files_.Path() / "stderr.txt"); }

std::filesystem::path WriteFile(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
  const auto file = folder / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  return file;
}

BackendProgram::BackendProgram(const nlohmann::json& titleData) {
  const auto data = WriteFile(files_.Path(), "title.json", titleData.dump());
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return;
  const std::string accounts = (files_.Path() / "accounts.db").string();
  pid_ = Spawn(LANEHOLD_BACKEND_PROGRAM,
               {"--title-id", "4E2A", "--title-data", data.string(), "--port", "0", "--database", accounts},
               &pipeEnds[1], files_.Path() / "stderr.txt");
  // While this copy of the write end is open, the read below would never see the end of the pipe
  // if the program exits without a line.
  close(pipeEnds[1]);
  // The first line names the address it listens on: "... listening on http://127.0.0.1:PORT".
  std::string line;
  // Reading blocks until the line is complete, so the constructor returns only once the address is
  // known or the program has closed its output.
  char c = 0;
  while (pid_ > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n') line += c;
  output_ = pipeEnds[0];  // kept open: a closed pipe would stop the program at its next line
  const size_t at = line.find("http://");
  if (at != std::string::npos) address_ = line.substr(at);
}

BackendProgram::~BackendProgram() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    WaitFor(pid_);
  }
  // Comes after the wait, so the program can still write while it shuts down.
  if (output_ >= 0) close(output_);
}

}  // namespace lh::test
