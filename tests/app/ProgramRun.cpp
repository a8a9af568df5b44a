/*
 * Starts a program as a child process, with its input from /dev/null and its two outputs going to
 * files in a temporary folder, then waits for its end and reads the files back. Files rather than
 * pipes mean that a talkative child never blocks on a full pipe and that its errors can be
 * searched while it runs.
 */
#include "tests/app/ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/HeadlessGame.h"

extern char** environ;

namespace lh::test {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every changed name is dropped first and added again only with a value, so it occurs once at
// most: an inherited A=1 with A changed to 2 gives just A=2.
std::vector<std::string> Environment(const std::map<std::string, std::optional<std::string>>& changes) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry; ++entry) {
    const std::string item(*entry);
    if (!changes.contains(item.substr(0, item.find('=')))) env.push_back(item);
  }
  for (const auto& [name, value] : changes) {
    if (value) env.push_back(name + "=" + *value);
  }
  return env;
}

// The pointers lead into `texts`, which must stay alive and unchanged until the spawn; the closing
// null ends the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ProgramResult RunProgram(const ProgramRun& run) {
  TempFolder capture;
  const std::string outFile = (capture.Path() / "out").string();
  const std::string errFile = (capture.Path() / "err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (!run.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, run.folder.c_str());

  std::vector<std::string> argTexts{run.program.string()};
  argTexts.insert(argTexts.end(), run.args.begin(), run.args.end());
  std::vector<std::string> envTexts = Environment(run.env);
  std::vector<char*> argv = Pointers(argTexts);
  std::vector<char*> envp = Pointers(envTexts);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, run.program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + run.program.string());
  int status = 0;
  bool ended = false;
  if (!run.waitForError.empty()) {
    // WNOHANG gives 0 while the child runs and its id once it is reaped.
    while (!(ended = waitpid(pid, &status, WNOHANG) == pid) && ReadAll(errFile).find(run.waitForError) == std::string::npos)
      usleep(10'000);
  }
  // A reaped id may already belong to another process, so it is not handed out.
  if (run.whileRunning && !ended) run.whileRunning(pid);
  // Repeats a wait cut short by a signal; `ended` prevents waiting twice for one child.
  while (!ended && waitpid(pid, &status, 0) < 0) {
  }
  ProgramResult result;
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.out = ReadAll(outFile);
  result.err = ReadAll(errFile);
  return result;
}

// A final line end adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace lh::test
