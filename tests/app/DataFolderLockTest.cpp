// One game owns a data folder while it runs: a second game on the same folder says which folder is
// in use and stops with exit code 1 before it reads or writes anything there, so two games can
// never save over each other's progress. The lock goes with the process, however it ends.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/HeadlessGame.h"

extern char** environ;

namespace lh::test {
namespace {

namespace fs = std::filesystem;

/// Starts the game with `arguments`, its standard error going to `errors`.
pid_t StartGame(std::vector<std::string> arguments, const fs::path& errors) {
  arguments.insert(arguments.begin(), LANEHOLD_PROGRAM);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(started, 0) << argv[0];
  return started == 0 ? pid : -1;
}

/// Stops a game started by StartGame; `pid` is then -1.
void Kill(pid_t& pid) {
  if (pid <= 0) return;  // never a process group or every process
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

int ExitCodeOf(pid_t pid) {
  if (pid <= 0) return -1;
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class DataFolderLockTest : public ::testing::Test {
 protected:
  void TearDown() override { Kill(first_); }

  /// Starts a game that runs until it is stopped, and waits until it has opened its preferences.
  void StartFirstGame() {
    first_ = StartGame({"--headless", "--frames", "1000000000", "--data-dir", data_.string()}, temp_.Path() / "first.err");
    ASSERT_GT(first_, 0);
    for (int i = 0; i < 600 && !fs::exists(data_ / "prefs.db"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(data_ / "prefs.db")) << ReadAll(temp_.Path() / "first.err");
  }

  /// Runs a short second game on the same folder; its exit code.
  int RunSecondGame() {
    return ExitCodeOf(StartGame({"--headless", "--frames", "5", "--data-dir", data_.string(), "--report", report_.string()},
                                errors_));
  }

  TempFolder temp_;
  fs::path data_ = temp_.Path() / "data";
  fs::path report_ = temp_.Path() / "second.json";
  fs::path errors_ = temp_.Path() / "second.err";
  pid_t first_ = -1;
};

TEST_F(DataFolderLockTest, ASecondGameOnTheSameFolderNamesItAndStops) {
  ASSERT_NO_FATAL_FAILURE(StartFirstGame());
  EXPECT_EQ(RunSecondGame(), 1);
  const std::string errors = ReadAll(errors_);
  EXPECT_NE(errors.find(data_.string()), std::string::npos) << errors;
  EXPECT_NE(errors.find("in use"), std::string::npos) << errors;
  EXPECT_FALSE(fs::exists(report_)) << "the second game ran";
}

TEST_F(DataFolderLockTest, TheFolderIsFreeOnceTheFirstGameIsGoneEvenKilled) {
  ASSERT_NO_FATAL_FAILURE(StartFirstGame());
  Kill(first_);
  EXPECT_EQ(RunSecondGame(), 0) << ReadAll(errors_);
  EXPECT_TRUE(fs::exists(report_));
}

}  // namespace
}  // namespace lh::test
