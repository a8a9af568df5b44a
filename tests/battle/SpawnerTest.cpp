// The wave spawner on the real battle scene: sequences arrive at their times on their lanes, and a
// wave waits for a field clear of enemies before the next one begins.

#include <gtest/gtest.h>

#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/LevelController.h"
#include "battle/WaveCheck.h"
#include "battle/enemies/EnemyController.h"
#include "core/Master.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "tests/battle/BattleFixture.h"

namespace lh::test {
namespace {

constexpr double kFrame = HeadlessGame::kFrame;

class SpawnerTest : public BattleTest {
 protected:
  // Two waves: the first sends sequences after 3 s and then 5 s, the second a single one 2 s after
  // it begins. The pairs are enemy kind and lane.
  void SetUp() override {
    LevelPlan level;
    level.lanes = 3;
    level.waves = {
        {{3, {{"01", 1}, {"02", 3}}}, {5, {{"01", 2}}}},
        {{2, {{"03", 2}}}},
    };
    StartBattle({level});
  }

  double Now() { return world().GetTime().GameTime(); }
  /// Steps until `count` sequences have been sent; returns the game time it happened.
  double RunUntilSent(int count, double maxSeconds) {
    // At least `count`, so the wait also ends if the number has already been passed. The limit
    // lets a sequence that never comes fail the test.
    EXPECT_TRUE(RunUntil([&] { return spawner().totalSequenceIndex >= count; }, maxSeconds))
        << "sequence " << count << " never came";
    return Now();
  }
  // Kind and lane of one enemy, with an equality so that whole lists can be compared.
  struct Arrival {
    std::string id;
    int lane;
    bool operator==(const Arrival&) const = default;
  };
  std::vector<Arrival> Arrivals() {
    std::vector<Arrival> found;
    for (Entity* e : Enemies()) {
      auto* enemy = e->GetComponent<EnemyController>();
      found.push_back({enemy->enemyID, enemy->status.CurrentLane});
    }
    return found;
  }
};

TEST_F(SpawnerTest, SequencesArriveAtTheirTimesAtTheRightEdgeOfTheirLanes) {
  // The total covers both waves, 2 + 1, and is known before the first sequence has been sent.
  EXPECT_EQ(spawner().totalSequences, 3);
  const double start = RunUntilRunning();
  EXPECT_TRUE(Enemies().empty());

  const double first = RunUntilSent(1, 5);
  // The 3 s count from the moment the battle runs, not from the start of the scene with its level
  // title.
  EXPECT_NEAR(first - start, 3.0, kFrame + 1e-6);
  EXPECT_EQ(Arrivals(), (std::vector<Arrival>{{"01", 1}, {"02", 3}}));
  const float rightX = gameplay().outOfScreenPos[GameplayController::Right]->LocalPosition().x;
  for (Entity* e : Enemies()) {
    const int lane = e->GetComponent<EnemyController>()->status.CurrentLane;
    EXPECT_FLOAT_EQ(e->LocalPosition().x, rightX);
    // Enemies stand 30 local units below the origin of their lane.
    EXPECT_FLOAT_EQ(e->LocalPosition().y, lanes().positionOfLane.at(lane)->LocalPosition().y - 30);
    EXPECT_TRUE(lanes().isExistCharacterByTagInLane(lane, "Enemy"));
  }

  const double second = RunUntilSent(2, 7);
  // Each delay counts from the sequence before it: the second comes 5 s after the first, which is
  // 8 s into the battle.
  EXPECT_NEAR(second - first, 5.0, kFrame + 1e-6);
  EXPECT_EQ(Arrivals().size(), 3u);
}

TEST_F(SpawnerTest, TheNextWaveWaitsForAClearField) {
  RunUntilRunning();
  RunUntilSent(2, 10);
  // Six seconds are far more than the second wave would need, a poll of up to 0.5 s and its 2 s
  // delay, so only the enemies left on the field can be holding it back.
  RunFor(6);
  EXPECT_EQ(spawner().totalSequenceIndex, 2) << "the second wave began with enemies on the field";
  EXPECT_TRUE(spawner().isCheckingEnemyExistToStartNewWave);

  // The enemies die from a hit far beyond their health, so they leave their lanes by the way they
  // would in a battle.
  for (Entity* e : Enemies()) e->GetComponent<EnemyController>()->GetHit(1e6f, false);
  ASSERT_TRUE(RunUntil([&] { return !lanes().isExistCharacterByTagInAllLane("Enemy"); }, 1));
  const double cleared = Now();
  const double third = RunUntilSent(3, 4);
  // The poll finds the field clear within 0.5 s, then the wave's first sequence waits its 2 s.
  EXPECT_GE(third - cleared, 2.0 - 1e-6);
  EXPECT_LE(third - cleared, 2.5 + kFrame + 1e-6);
  // Only the last entry is compared, so it does not matter whether killed enemies are still in the
  // list.
  EXPECT_EQ(Arrivals().back(), (Arrival{"03", 2}));
}

TEST_F(SpawnerTest, APauseDelaysTheSequenceByThePausedTime) {
  RunUntilRunning();
  const double realStart = world().GetTime().RealTimeSinceStartup();
  RunFor(1);
  world().GetTime().SetTimeScale(0);
  RunFor(4);
  // By now 5 s of real time have passed, more than the 3 s delay, but only 1 s of it was game
  // time.
  EXPECT_EQ(spawner().totalSequenceIndex, 0);
  world().GetTime().SetTimeScale(1);
  ASSERT_TRUE(RunUntil([&] { return spawner().totalSequenceIndex == 1; }, 5));
  // Real time adds up to the delay of 3 s plus the pause of 4 s, so the sequence comes 7 s after
  // the start.
  EXPECT_NEAR(world().GetTime().RealTimeSinceStartup() - realStart, 3.0 + 4.0, 2 * kFrame);
}

}  // namespace
}  // namespace lh::test

namespace lh::test {
namespace {

/// A level whose one sequence names an enemy kind that has neither a template nor data.
std::vector<LevelPlan> UnknownKindTable() {
  LevelPlan level;
  level.lanes = 2;
  // The unknown kind comes first and a known one follows in the same sequence, which shows whether
  // the rest is still sent after the skip.
  level.waves = {{{1, {{"42", 1}, {"01", 2}}}}};
  return {level};
}

using UnknownEnemyTest = BattleTest;

TEST_F(UnknownEnemyTest, IsSkippedAtRunTime) {
  StartBattle(UnknownKindTable());
  RunUntilRunning();
  // The sequence counts as sent although one of its enemies could not be made.
  ASSERT_TRUE(RunUntil([&] { return spawner().totalSequenceIndex == 1; }, 3));
  ASSERT_EQ(Enemies().size(), 1u);
  EXPECT_EQ(Enemies().front()->GetComponent<EnemyController>()->enemyID, "01");
  // The skipped enemy is not counted as spawned, so this number matches the one enemy on the
  // field.
  EXPECT_EQ(spawner().enemiesSpawned, 1);
  RunFor(1);
  EXPECT_TRUE(Master::isGameStart);
}

TEST(WaveCheck, ReportsEveryWaveEnemyWithoutATemplate) {
  LevelTableResources resources(UnknownKindTable());
  const auto problems = CheckWaveEnemyTemplates(Resources(resources.Path()));
  // The table also names "01", which has a template, so exactly one problem is right.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Field(), "EnemyID");
  // The report must lead to the place in the level data: a file, a line counted from 1, the field
  // and the kind that was named there.
  EXPECT_GT(problems[0].Line(), 0);
  EXPECT_NE(problems[0].File().find("LevelData"), std::string::npos);
  EXPECT_NE(problems[0].Problem().find("'42'"), std::string::npos);
}

}  // namespace
}  // namespace lh::test
