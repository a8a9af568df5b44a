// A player's game killed at any moment keeps the last saved values: a child process saves an
// increasing counter as fast as it can and is killed at a random moment; what the next start reads
// must be a whole save, never torn and never lost.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

constexpr int kRounds = 6;

/// Saves counter 1, 2, 3… with its text and a protected copy in each save, and after each save
/// reports the number just committed on `report`. Never returns.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int report) {
  Log::SetSink([](LogLevel, std::string_view) {});
  Preferences preferences(folder);
  for (int i = 1;; ++i) {
    preferences.Plain().SetInt("counter", i);
    preferences.Plain().SetString("counterText", std::to_string(i));
    preferences.Protected().SetInt("Gem", i);
    if (!preferences.Save()) _exit(2);
    if (write(report, &i, sizeof i) != sizeof i) _exit(3);
  }
}

TEST(PrefCrashTest, AKilledGameKeepsItsLastCommittedSave) {
  unsetenv(PrefSecret::kEnvironmentVariable);
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> waitMicroseconds(0, 40000);

  for (int round = 0; round < kRounds; ++round) {
    test::TempFolder folder;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      SaveForever(folder.Path(), pipeEnds[1]);
    }
    close(pipeEnds[1]);

    int committed = 0;
    ASSERT_EQ(read(pipeEnds[0], &committed, sizeof committed), static_cast<ssize_t>(sizeof committed))
        << "the child did not complete its first save";
    std::this_thread::sleep_for(std::chrono::microseconds(waitMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
    for (int reported; read(pipeEnds[0], &reported, sizeof reported) == sizeof reported;) committed = reported;
    close(pipeEnds[0]);

    Preferences reopened(folder.Path());
    const int counter = reopened.Plain().GetInt("counter", -1);
    // The save after the last reported one may have committed just before the kill.
    EXPECT_GE(counter, committed) << "round " << round;
    EXPECT_LE(counter, committed + 1) << "round " << round;
    EXPECT_EQ(reopened.Plain().GetString("counterText"), std::to_string(counter)) << "round " << round;
    EXPECT_EQ(reopened.Protected().GetInt("Gem", -1), counter) << "round " << round;
    EXPECT_TRUE(reopened.Protected().TamperedKeys().empty()) << "round " << round;
  }
}

}  // namespace
}  // namespace lh
