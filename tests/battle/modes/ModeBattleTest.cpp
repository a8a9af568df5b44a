// Daily and endless battles on the real battle scene: the day's first win pays its gems and records
// the day without touching the campaign's records, a second win that day pays nothing; an endless
// battle goes on from a cleared wave to a bigger one, and its loss keeps the wave and pays its stars.

#include <gtest/gtest.h>

#include <string>

#include "app/BattleStart.h"
#include "battle/GameplayController.h"
#include "battle/LevelController.h"
#include "battle/modes/BattleMode.h"
#include "battle/modes/DailyChallenge.h"
#include "battle/modes/EndlessWaves.h"
#include "core/Master.h"
#include "data/LevelDataController.h"
#include "data/StoredInt.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "progress/ModeRecords.h"
#include "progress/StatsController.h"
#include "tests/battle/BattleFixture.h"

namespace lh::test {
namespace {

constexpr const char* kDay = "2026-12-25";

class ModeBattleTest : public BattleTest {
 protected:
  void StartDaily() {
    if (!game) game = std::make_unique<HeadlessGame>();
    ASSERT_EQ(StartDailyChallenge(game->GetGame(), kDay), "");
    Step();
  }
  void StartEndless() {
    game = std::make_unique<HeadlessGame>();
    ASSERT_EQ(lh::StartEndless(game->GetGame()), "");
    Step();
  }
  /// Ends the running battle with the field cleared and waits for the result dialog to record it.
  void EndAndRecord(bool won) {
    for (Entity* e : Enemies()) world().Destroy(*e);
    if (won) {
      spawner().totalSequenceIndex = spawner().totalSequences;
    } else {
      gameplay().zombiesEscaped = 1;
    }
    Step();
    gameplay().CheckLevelComplete();
    ASSERT_TRUE(Master::isLevelComplete);
    RunFor(GameplayController::kTimeToShowResult + 0.5);
  }
  ModeRecords Records() { return ModeRecords(GamePrefs(world())); }
};

TEST_F(ModeBattleTest, TheDaysFirstWinPaysItsGemsOnceAndLeavesTheCampaignAlone) {
  StartDaily();
  ASSERT_EQ(BattleMode::Current(), BattleMode::Kind::Daily);
  const int lastLevel = Master::LevelData->lastLevel;
  const int gems = Master::Stats->Gem();
  RunUntilRunning();
  EndAndRecord(true);
  EXPECT_EQ(Master::Stats->Gem(), gems + DailyChallenge::kGemReward);
  EXPECT_EQ(Records().DailyLastWon(), kDay);
  EXPECT_EQ(Records().DailyStreak(), 1);
  EXPECT_EQ(Master::LevelData->lastLevel, lastLevel) << "a daily win counted as a campaign level";
  EXPECT_EQ(Master::LevelData->GetStarAtLevel(Master::LevelData->currentLevel), 0);

  StartDaily();  // the same day again, in the same run
  RunUntilRunning();
  EndAndRecord(true);
  EXPECT_EQ(Master::Stats->Gem(), gems + DailyChallenge::kGemReward) << "the day paid twice";
  EXPECT_EQ(Records().DailyStreak(), 1);
}

TEST_F(ModeBattleTest, ADailyLossPaysAndRecordsNothing) {
  StartDaily();
  const int gems = Master::Stats->Gem();
  RunUntilRunning();
  EndAndRecord(false);
  EXPECT_EQ(Master::Stats->Gem(), gems);
  EXPECT_EQ(Records().DailyLastWon(), "");
}

TEST_F(ModeBattleTest, AnEndlessBattleGoesOnFromAClearedWaveToABiggerOne) {
  StartEndless();
  RunUntilRunning();
  ASSERT_TRUE(RunUntil([&] { return spawner().currentWave == 1 && spawner().totalSequenceIndex == 3; }, 60));
  ASSERT_TRUE(RunUntil([&] { return static_cast<int>(Enemies().size()) == EndlessWaves::EnemyCount(1); }, 2));
  for (Entity* e : Enemies()) world().Destroy(*e);
  ASSERT_TRUE(RunUntil([&] { return spawner().currentWave == 2; }, 10));
  EXPECT_FALSE(Master::isLevelComplete) << "a cleared endless wave ended the battle";
  EXPECT_EQ(Master::GetChildComponent<Label>(world().Find("WavePreview"), "Title")->Text(), "Wave 2")
      << "the preview counts the endless waves out of a total";
  ASSERT_TRUE(RunUntil([&] { return spawner().totalSequenceIndex == 6; }, 30));
  Step();
  EXPECT_EQ(static_cast<int>(Enemies().size()), EndlessWaves::EnemyCount(2));
  EXPECT_EQ(spawner().currentLevelData.NumberOfLanes, EndlessWaves::kLanes);
}

TEST_F(ModeBattleTest, AnEndlessLossKeepsTheWaveAndPaysItsMilestones) {
  StartEndless();
  RunUntilRunning();
  ASSERT_TRUE(RunUntil([&] { return spawner().currentWave == 1; }, 10));
  spawner().currentWave = 11;  // lost in wave 11: two milestones of five waves cleared
  const int stars = Master::Stats->Star();
  EndAndRecord(false);
  EXPECT_EQ(Records().EndlessBestWave(), 11);
  EXPECT_EQ(Master::Stats->Star(), stars + 2 * EndlessWaves::kStarsPerMilestone);
}

}  // namespace
}  // namespace lh::test
