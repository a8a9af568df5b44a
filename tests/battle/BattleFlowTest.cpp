// The flow of a battle on the real scene: the title, the income, the end test and the ways out.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "battle/BattleReport.h"
#include "app/BattleStart.h"
#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/LevelController.h"
#include "battle/enemies/EnemyController.h"
#include "core/Master.h"
#include "data/LevelDataController.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "progress/StatsController.h"
#include "progress/TutorialCalls.h"
#include "tests/battle/BattleFixture.h"
#include "ui/Transition.h"
#include "ui/UIController.h"
#include "ui/ending/EndingController.h"

namespace lh::test {
namespace {

using BattleFlowTest = BattleTest;

TEST_F(BattleFlowTest, GoldComesInOnlyWhileTheBattleRuns) {
  StartBattle({OneEnemyLevel()});
  const double sceneStart = world().GetTime().GameTime();
  // One gold comes every 1.2 s counted from the scene's start, not from the end of the title. With
  // a start at 0, a battle running from 3.0 to 9.0 gets floor(7.5) - floor(2.5) = 7 - 2 = 5 gold.
  // The 1e-6 keeps a tick that rounding puts just below a whole number.
  auto ticksBy = [&](double t) { return static_cast<int>(std::floor((t - sceneStart) / 1.2 + 1e-6)); };

  const double running = RunUntilRunning();
  EXPECT_EQ(gameplay().gold, 100) << "gold came in during the level title";
  RunFor(6);
  const double now = world().GetTime().GameTime();
  EXPECT_EQ(gameplay().gold, 100 + ticksBy(now) - ticksBy(running));

  const int beforePause = gameplay().gold;
  world().GetTime().SetTimeScale(0);
  RunFor(5);
  EXPECT_EQ(gameplay().gold, beforePause) << "gold came in while paused";
  // Without this the last check would prove nothing, since gold would still be held back by the
  // pause.
  world().GetTime().SetTimeScale(1);

  // A single escape is enough to lose, so the call below ends the battle.
  gameplay().zombiesEscaped = 1;
  gameplay().CheckLevelComplete();
  const int atEnd = gameplay().gold;
  RunFor(5);
  EXPECT_EQ(gameplay().gold, atEnd) << "gold came in after the end";
}

TEST_F(BattleFlowTest, AnUndefendedFirstLevelEndsLostAtTheFirstEscape) {
  StartBattle(1);
  RunUntilRunning();
  ASSERT_TRUE(RunUntil([&] { return gameplay().zombiesEscaped > 0; }, 300)) << "no enemy ever escaped";
  // The escaping enemy asks for the end test itself: the battle ends in the same frame.
  EXPECT_EQ(gameplay().zombiesEscaped, 1);
  const auto report = BattleReport();
  EXPECT_EQ(report["state"], "ended");
  EXPECT_EQ(report["result"], "lost");
  EXPECT_EQ(report["level"], 1);
  EXPECT_FALSE(Master::isGameStart);
}

// The counters and the field to set up before one end test, then the state and result the battle
// report must show after it.
struct EndCase {
  const char* name;
  bool running;      ///< the level title has finished
  int unitsDead;
  int escaped;
  bool fieldCleared;  ///< every sequence sent and its enemies gone
  const char* state;
  const char* result;
};

class EndTestRules : public BattleTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndTestRules, DecidesAsTheCountersSay) {
  const EndCase& c = GetParam();
  StartBattle({OneEnemyLevel()});
  if (c.running) {
    RunUntilRunning();
    // The level's only enemy is sent 1 s after the start. It must have appeared before the field
    // is cleared, or its sequence would still be due and the field would not count as cleared.
    ASSERT_TRUE(RunUntil([&] { return !Enemies().empty(); }, 3));
  }
  // Destroy is used rather than a deadly hit because a dying enemy asks for the end test itself,
  // and here the counters must be set first.
  if (c.fieldCleared)
    for (Entity* e : Enemies()) world().Destroy(*e);
  gameplay().unitsDead = c.unitsDead;
  gameplay().zombiesEscaped = c.escaped;
  gameplay().CheckLevelComplete();
  const auto report = BattleReport();
  EXPECT_EQ(report["state"], c.state);
  EXPECT_EQ(report["result"], c.result);
}

// The level allows 3 dead units: 2 let the battle go on, the third loses it, even on a clear
// field. During the title neither 3 dead units nor an escape counts.
INSTANTIATE_TEST_SUITE_P(
    Battle, EndTestRules,
    ::testing::Values(EndCase{"AllowanceUsedUp", true, 3, 0, false, "ended", "lost"},
                      EndCase{"OneDeathShortGoesOn", true, 2, 0, false, "running", "none"},
                      EndCase{"AnEscapeEnds", true, 0, 1, false, "ended", "lost"},
                      EndCase{"ClearFieldWins", true, 0, 0, true, "ended", "won"},
                      EndCase{"ClearFieldWithAllowanceUsedIsLost", true, 3, 0, true, "ended", "lost"},
                      EndCase{"IgnoredDuringTheTitle", false, 3, 1, false, "preparing", "none"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleFlowTest, TheLastEnemyDyingEndsTheBattleAtOnce) {
  StartBattle({OneEnemyLevel()});
  RunUntilRunning();
  ASSERT_TRUE(RunUntil([&] { return !Enemies().empty(); }, 3));
  Step();  // the enemy begins
  for (Entity* e : Enemies()) e->GetComponent<EnemyController>()->GetHit(1e6f, false);
  // No further frame is run once the lanes are empty, so the checks below see that very frame.
  ASSERT_TRUE(RunUntil([&] { return !lanes().isExistCharacterByTagInAllLane("Enemy"); }, 1));
  // The dying enemy calls the end test itself: the battle ends in the frame it leaves its lane.
  EXPECT_TRUE(Master::isLevelComplete);
  EXPECT_EQ(BattleReport()["result"], "won");
}

TEST_F(BattleFlowTest, ReplayNeedsEnergyWhileTheNextLevelDoesNot) {
  StartBattle({OneEnemyLevel(), OneEnemyLevel()});
  // The handle turns false once this battle's controller is gone, which shows that the scene was
  // reloaded; gameplay() would simply return the new controller.
  Handle<GameplayController> first(&gameplay());
  StatsController& stats = *Master::Stats;
  const int timesPlay = stats.TimesPlay();

  stats.SetEnergy(0);
  gameplay().ReplayGame();
  RunFor(2);
  EXPECT_TRUE(first) << "replayed without energy";

  // Energy is still 0 here, which proves that the next level does not ask for it.
  gameplay().GoToNextLevel();
  ASSERT_TRUE(RunUntil([&] { return !first; }, 2)) << "the next level never loaded";
  RunFor(0.1);
  // The new battle waits for the curtain to open before its title plays.
  ASSERT_NE(Transition::Running(), nullptr);
  EXPECT_EQ(world().Find("LevelTitle"), nullptr);
  ASSERT_TRUE(RunUntil([] { return Transition::Running() == nullptr; }, 2));
  Step();
  EXPECT_NE(world().Find("LevelTitle"), nullptr);
  EXPECT_EQ(Master::LevelData->currentLevel, 2);
  // One play more, not two: the refused replay was not counted.
  EXPECT_EQ(stats.TimesPlay(), timesPlay + 1);
  EXPECT_EQ(world().GetTime().TimeScale(), 1);

  // A single point of energy is enough for a replay, which must stay on level 2.
  stats.SetEnergy(1);
  Handle<GameplayController> second(&gameplay());
  gameplay().ReplayGame();
  ASSERT_TRUE(RunUntil([&] { return !second; }, 2)) << "the replay never loaded";
  RunFor(0.1);
  EXPECT_EQ(Master::LevelData->currentLevel, 2);
  EXPECT_EQ(world().Scenes().CurrentScene(), "Play");
}

// The reload hint points at a unit of the battle and waits for its tap: leaving the battle by any
// of its exits ends it, so that it does not stay over the menu or the next battle.
struct ExitCase {
  const char* name;
  // The exit to take, as a member pointer, so that one test body serves every case.
  void (GameplayController::*leave)();
};

class ReloadHintExitTest : public BattleTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ReloadHintExitTest, EndsWithTheBattle) {
  StartBattle({OneEnemyLevel(), OneEnemyLevel()});
  // Only the replay needs this energy; without it that case would never leave the battle.
  Master::Stats->SetEnergy(1);
  // The hint must really have started, or the final check would pass without testing anything.
  ASSERT_TRUE(TutorialCalls::CheckAndStartTutorial(TutorialCalls::ReloadUnit, {0.3f, 0.1f}));
  Handle<GameplayController> battle(&gameplay());
  (gameplay().*GetParam().leave)();
  ASSERT_TRUE(RunUntil([&] { return !battle; }, 2)) << "the battle was never left";
  // Gives the next scene time to run, so a hint that outlived the battle would be noticed there.
  RunFor(0.5);
  EXPECT_FALSE(TutorialCalls::IsRunning(TutorialCalls::ReloadUnit));
}

INSTANTIATE_TEST_SUITE_P(Battle, ReloadHintExitTest,
                         ::testing::Values(ExitCase{"ToTheMenu", &GameplayController::GoToMenu},
                                           ExitCase{"Replay", &GameplayController::ReplayGame},
                                           ExitCase{"ToTheNextLevel", &GameplayController::GoToNextLevel}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test

namespace lh::test {
namespace {

TEST(BattleStart, PlaysAnyLevelOfTheTableAndRefusesOthers) {
  LevelTableResources resources({OneEnemyLevel(), OneEnemyLevel()});
  // The numbers just outside a table of two levels, one on each side. Each gets a fresh game, so
  // one refusal cannot affect the next.
  for (int level : {0, 3}) {
    HeadlessGame game(1, resources.Path());
    EXPECT_EQ(StartBattleAtLevel(game.GetGame(), level),
              "there is no level " + std::to_string(level) + ": the level table has levels 1 to 2");
    // A refused start must also leave the scene as it was, not just return a message.
    EXPECT_NE(game.GetWorld().Scenes().CurrentScene(), "Play");
  }
  HeadlessGame game(1, resources.Path());
  ASSERT_EQ(StartBattleAtLevel(game.GetGame(), 2), "");
  game.Step();
  EXPECT_EQ(game.GetWorld().Scenes().CurrentScene(), "Play");
  EXPECT_EQ(Master::LevelData->currentLevel, 2);
  EXPECT_EQ(BattleReport()["level"], 2);
  EXPECT_EQ(BattleReport()["state"], "preparing");
}

}  // namespace
}  // namespace lh::test

namespace lh::test {
namespace {

// `dialog` tells which of two outcomes is expected: the result dialog, or the ending in its place.
struct ResultCase {
  const char* name;
  int level;  ///< of a table of two
  int unitsDead;  ///< of 3 allowed
  int escaped;
  bool dialog;
};

class ResultTest : public BattleTest, public ::testing::WithParamInterface<ResultCase> {};

// Every case ends with the field clear: the ending follows only a won last level.
TEST_P(ResultTest, TheEndingFollowsOnlyAWinOfTheLastLevel) {
  const ResultCase& c = GetParam();
  // With a table of two, level 2 is the last one and level 1 is not.
  StartBattle({OneEnemyLevel(), OneEnemyLevel()}, c.level);
  RunUntilRunning();
  ASSERT_TRUE(RunUntil([&] { return !Enemies().empty(); }, 3));
  for (Entity* e : Enemies()) world().Destroy(*e);
  gameplay().unitsDead = c.unitsDead;
  gameplay().zombiesEscaped = c.escaped;
  gameplay().CheckLevelComplete();
  // The result is due 2 s after the end. 1.9 s must still show nothing, and the 0.2 s that follow
  // pass the mark at 2.1 s.
  RunFor(1.9);
  EXPECT_TRUE(UIController::Dialog::listDialogShowing().empty()) << "the result came before 2 s";
  RunFor(0.2);
  const auto& shown = UIController::Dialog::listDialogShowing();
  if (c.dialog) {
    // Has to stop the test on failure, as front() on an empty list is undefined.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->Name(), "LevelCompleteDialog");
    EXPECT_TRUE(world().FindComponents<EndingController>().empty()) << "the ending followed a lost battle";
  } else {
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(world().FindComponents<EndingController>().size(), 1u) << "the ending follows the last level";
    // The ending plays within the battle's scene, so no scene change is expected at this point.
    EXPECT_EQ(world().Scenes().CurrentScene(), "Play");
  }
}

// The last two cases clear the last level's field but still lose, by one escape or by 3 dead
// units, so they get the dialog: being on the last level is not enough for the ending.
INSTANTIATE_TEST_SUITE_P(Battle, ResultTest,
                         ::testing::Values(ResultCase{"NotTheLastLevel", 1, 0, 0, true},
                                           ResultCase{"TheLastLevel", 2, 0, 0, false},
                                           ResultCase{"TheLastLevelLostByItsLastEscape", 2, 0, 1, true},
                                           ResultCase{"TheLastLevelLostByDeadUnits", 2, 3, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
