// One game owns a data folder while it runs: a second game on the same folder says which folder is
// in use and stops with exit code 1 before it reads or writes anything there, so two games can
// never save over each other's progress. The lock goes with the process, however it ends.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/scripted/ProgramRun.h"

namespace lh::test {
namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public ::testing::Test {
 protected:
  /// Starts a game that runs until it is killed, and waits until it has opened its preferences.
  void StartFirstGame() {
    first_ = std::make_unique<RunningGame>(data_, std::vector<std::string>{"--frames", "1000000000"});
    ASSERT_TRUE(first_->Started());
    for (int i = 0; i < 600 && !fs::exists(data_ / "prefs.db"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(data_ / "prefs.db")) << first_->Errors();
  }

  TempFolder temp_;
  fs::path data_ = temp_.Path() / "data";
  std::unique_ptr<RunningGame> first_;
};

TEST_F(DataFolderLockTest, ASecondGameOnTheSameFolderNamesItAndStops) {
  ASSERT_NO_FATAL_FAILURE(StartFirstGame());
  const ProgramResult second = RunGame(data_, {"--frames", "5"});
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.errors.find(data_.string()), std::string::npos) << second.errors;
  EXPECT_NE(second.errors.find("in use"), std::string::npos) << second.errors;
  EXPECT_TRUE(second.report.is_null()) << "the second game ran";
}

TEST_F(DataFolderLockTest, TheFolderIsFreeOnceTheFirstGameIsGoneEvenKilled) {
  ASSERT_NO_FATAL_FAILURE(StartFirstGame());
  first_->Kill();
  const ProgramResult second = RunGame(data_, {"--frames", "5"});
  EXPECT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_FALSE(second.report.is_null());
}

}  // namespace
}  // namespace lh::test
