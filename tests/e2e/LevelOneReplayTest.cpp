// Level 1 played end to end from the recorded input scripts on the headless game: one script
// defends the lane and wins, the other lets the enemies through and loses. The result dialog must
// judge, rate, pay and record the result as the level's rules say, the stored progress must be
// there for the next start, and a replay must come out the same to the last number.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/GameplayController.h"
#include "core/Master.h"
#include "data/LevelDataController.h"
#include "engine/core/World.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/InputSystem.h"
#include "progress/StatsController.h"
#include "tests/e2e/LevelOne.h"
#include "ui/LevelCompleteDialog.h"

namespace lh::test {
namespace {

/// Level 1 allows three units to die.
constexpr int kAllowedDead = 3;
/// What a first win of level 1 pays, by its stars: {stars, gems}.
const std::map<int, std::pair<int, int>> kFirstWinPay = {{1, {63, 3}}, {2, {72, 3}}, {3, {83, 4}}};

struct Played {
  nlohmann::json report;
  TempFolder data;
};

/// Replays `script` from a fresh install until the result dialog offers its buttons (or 5 minutes).
void Play(const std::string& script, Played& out) {
  auto game = StartLevelOne(out.data.Path());
  World& world = game->GetWorld();
  const auto events = InputScript::Load(ScriptFolder() / script);
  ASSERT_FALSE(events.empty());
  world.GetSystem<InputSystem>()->Replay(events);
  auto resultShown = [&world] {
    for (LevelCompleteDialog* dialog : world.FindComponents<LevelCompleteDialog>())
      if (dialog->isCanClick) return true;
    return false;
  };
  for (int frame = 0; frame < 18000 && !resultShown(); ++frame) game->Step();
  ASSERT_TRUE(resultShown()) << script << ": the result never came";
  EXPECT_EQ(world.GetSystem<InputSystem>()->PendingScriptEvents(), 0u) << "the battle ended before the script";
  EXPECT_EQ(world.GetTime().TimeScale(), 0) << "the result holds the game still";
  out.report = game->GetGame().Report();
}

/// The stored progress, read by the next start of the game on the same data folder.
struct Stored {
  int gem, star, lastLevel, starsOfLevelOne;
};
Stored ReadBack(const Played& played) {
  auto game = StartLevelOne(played.data.Path());
  return {Master::Stats->Gem(), Master::Stats->Star(), Master::LevelData->lastLevel,
          Master::LevelData->GetStarAtLevel(1)};
}

TEST(LevelOneScripts, TheDefenceWinsWithTheStarsItsLossesEarnAndThePayIsStored) {
  Played played;
  Play("level1-win.txt", played);
  if (HasFatalFailure()) return;
  const nlohmann::json& battle = played.report["battle"];
  ASSERT_EQ(battle["result"], "won") << battle.dump();
  EXPECT_EQ(battle["zombiesEscaped"], 0);
  EXPECT_EQ(battle["enemiesAlive"], 0);
  EXPECT_GE(battle["unitsPlaced"].get<int>(), 1);
  EXPECT_EQ(battle["unitsAlive"].get<int>(), battle["unitsPlaced"].get<int>() - battle["unitsDead"].get<int>());
  EXPECT_GT(battle["goldCollected"].get<int>(), 0) << "the script taps coins";

  const int dead = battle["unitsDead"];
  const int stars = LevelCompleteDialog::StarsForUnitsDead(dead, kAllowedDead);
  ASSERT_TRUE(battle.contains("stars"));
  EXPECT_EQ(battle["stars"], stars);
  const auto [starsPaid, gemsPaid] = kFirstWinPay.at(stars);
  EXPECT_EQ(played.report["stats"]["Star"], starsPaid);
  EXPECT_EQ(played.report["stats"]["Gem"], gemsPaid);
  EXPECT_EQ(played.report["stats"]["TimesLevelComplete"], 1);

  const Stored stored = ReadBack(played);
  EXPECT_EQ(stored.star, starsPaid);
  EXPECT_EQ(stored.gem, gemsPaid);
  EXPECT_EQ(stored.lastLevel, 1);
  EXPECT_EQ(stored.starsOfLevelOne, stars);
}

TEST(LevelOneScripts, LettingTheEnemiesThroughLosesAndPaysNothing) {
  Played played;
  Play("level1-lose.txt", played);
  if (HasFatalFailure()) return;
  const nlohmann::json& battle = played.report["battle"];
  ASSERT_EQ(battle["result"], "lost") << battle.dump();
  EXPECT_GE(battle["zombiesEscaped"].get<int>(), 1);
  EXPECT_EQ(battle["unitsPlaced"], 0);
  EXPECT_FALSE(battle.contains("stars"));
  EXPECT_EQ(played.report["stats"]["Star"], 0);
  EXPECT_EQ(played.report["stats"]["Gem"], 0);
  EXPECT_EQ(played.report["stats"]["TimesLevelComplete"], 0);

  const Stored stored = ReadBack(played);
  EXPECT_EQ(stored.lastLevel, 0);
  EXPECT_EQ(stored.starsOfLevelOne, 0);
}

class ScriptReplay : public ::testing::TestWithParam<const char*> {};

TEST_P(ScriptReplay, TheSameScriptAndSeedGiveTheSameReport) {
  Played first, second;
  Play(GetParam(), first);
  Play(GetParam(), second);
  // The wall-clock seconds are the one field a run's inputs do not fix.
  ASSERT_EQ(first.report.erase("wallSeconds"), 1u);
  ASSERT_EQ(second.report.erase("wallSeconds"), 1u);
  EXPECT_EQ(first.report.dump(), second.report.dump());
}

INSTANTIATE_TEST_SUITE_P(LevelOneScripts, ScriptReplay, ::testing::Values("level1-win.txt", "level1-lose.txt"));

}  // namespace
}  // namespace lh::test
