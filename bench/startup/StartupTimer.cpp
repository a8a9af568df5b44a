// Wall time of whole program runs, the commands taking turns: round 1 runs A, B, ..., round 2 again,
// and so on, so that other load on the machine falls on all of them alike. Prints for each command
// the fastest and the middle run in milliseconds and, from the second command on, its fastest
// divided by the first command's fastest; and the highest peak resident memory of its runs (the
// kernel's count for the process, in MB of 2^20 bytes).
//
//   lanehold_startup_timer ROUNDS NAME -- COMMAND ARGS... [;; NAME -- COMMAND ARGS...]...
//
// Standard output and error of the commands go to /dev/null; a run that exits other than 0 is an
// error (the timer then says which and exits 1).

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Command {
  std::string name;
  std::vector<char*> argv;
  std::vector<double> milliseconds;
  long peakKilobytes = 0;
};

/// One run of `command`: its wall time in milliseconds, or below 0 when it failed; its peak resident
/// memory goes to `peakKilobytes`.
double RunOnce(const Command& command, long& peakKilobytes) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, command.argv[0], &actions, nullptr, command.argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return -1;
  const auto end = std::chrono::steady_clock::now();
  peakKilobytes = usage.ru_maxrss;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s ROUNDS NAME -- COMMAND ARGS... [';;' NAME -- COMMAND ARGS...]...\n", program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return Usage(argv[0]);
  const int rounds = std::atoi(argv[1]);
  if (rounds < 1) return Usage(argv[0]);
  std::vector<Command> commands;
  for (int i = 2; i < argc;) {
    if (i + 2 >= argc || std::string(argv[i + 1]) != "--") return Usage(argv[0]);
    Command command;
    command.name = argv[i];
    i += 2;
    while (i < argc && std::string(argv[i]) != ";;") command.argv.push_back(argv[i++]);
    if (i < argc) ++i;
    if (command.argv.empty()) return Usage(argv[0]);
    command.argv.push_back(nullptr);
    commands.push_back(std::move(command));
  }
  for (int round = 0; round < rounds; ++round) {
    for (Command& command : commands) {
      long peak = 0;
      const double ms = RunOnce(command, peak);
      command.peakKilobytes = std::max(command.peakKilobytes, peak);
      if (ms < 0) {
        std::fprintf(stderr, "%s: a run failed (%s)\n", command.name.c_str(), command.argv[0]);
        return 1;
      }
      command.milliseconds.push_back(ms);
    }
  }
  std::printf("%-28s %10s %10s %8s %9s\n", "command", "min ms", "median ms", "ratio", "peak MB");
  double first = 0;
  for (Command& command : commands) {
    std::sort(command.milliseconds.begin(), command.milliseconds.end());
    const double fastest = command.milliseconds.front();
    const double middle = command.milliseconds[command.milliseconds.size() / 2];
    if (&command == &commands.front()) {
      first = fastest;
      std::printf("%-28s %10.2f %10.2f %8s %9.1f\n", command.name.c_str(), fastest, middle, "",
                  command.peakKilobytes / 1024.0);
    } else {
      std::printf("%-28s %10.2f %10.2f %8.2f %9.1f\n", command.name.c_str(), fastest, middle, fastest / first,
                  command.peakKilobytes / 1024.0);
    }
  }
  return 0;
}
