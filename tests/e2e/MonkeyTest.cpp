// Ten minutes of a monkey at the screen from a fresh install, per seed: no crash, no warning in the
// log, and afterwards the player's way home (the back key, a dialog's "Menu" where back means
// nothing, the exit question's "Yes") ends the program from wherever the monkey left it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "tests/e2e/Monkey.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {

/// Seconds of the virtual clock each monkey plays.
constexpr double kPlaySeconds = 600;
/// Steps of the way home: from a battle's pause dialog to the menu, the title and the exit
/// question takes five; the rest covers dialogs the back key closes first.
constexpr int kWayHomeSteps = 12;

/// What an offline run logs about the outside services it cannot reach: the backend of the
/// account, the feedback mail's server. Anything else warned is a fault.
bool IsOfflineNote(const std::string& warning) {
  for (const char* note : {"backend login failed", "No answer from the backend", "the feedback mail was not sent"}) {
    if (warning.starts_with(note)) return true;
  }
  return false;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "  " + line + "\n";
  return text;
}

class MonkeyTest : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(MonkeyTest, PlaysTenMinutesAndFindsTheWayHome) {
  LogCapture log;
  HeadlessGame game(GetParam());
  game.Start();
  Monkey monkey(game, GetParam());
  World& world = game.GetWorld();
  while (world.GetTime().RealTimeSinceStartup() < kPlaySeconds && !world.QuitRequested()) monkey.Act();
  ASSERT_FALSE(world.QuitRequested()) << "the game ended under the monkey's hands";
  EXPECT_TRUE(monkey.WayHome(kWayHomeSteps)) << "no way home from the scene " << world.Scenes().CurrentScene()
                                            << " after " << monkey.Actions() << " actions";
  std::vector<std::string> warnings = log.Warnings();
  std::erase_if(warnings, IsOfflineNote);
  EXPECT_TRUE(warnings.empty()) << "warnings:\n" << Joined(warnings);
  EXPECT_GE(monkey.ScenesSeen().size(), 3u) << "the monkey stayed in " << Joined(monkey.ScenesSeen());
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
}  // namespace lh::test
