// The level complete dialog on the real battle scene: the star rating, what a win pays and
// records (less for a level won before), what a loss leaves out, and buttons that wait for the bar.

#include <gtest/gtest.h>

#include <string>

#include "battle/GameplayController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/units/BattleRecord.h"
#include "core/Master.h"
#include "data/LevelDataController.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "progress/StatsController.h"
#include "tests/battle/units/UnitField.h"
#include "ui/LevelCompleteDialog.h"

namespace lh::test {
namespace {

// ---- Rating ----

struct StarCase {
  int dead;
  int allowed;
  int stars;
};

class StarRatingTest : public ::testing::TestWithParam<StarCase> {};

TEST_P(StarRatingTest, ThreeStarsBelowATwentiethPartLostTwoBelowFortyFivePercent) {
  const StarCase& c = GetParam();
  EXPECT_EQ(LevelCompleteDialog::StarsForUnitsDead(c.dead, c.allowed), c.stars);
}

INSTANTIATE_TEST_SUITE_P(Result, StarRatingTest,
                         ::testing::Values(StarCase{0, 5, 3}, StarCase{1, 5, 2},  // 20 % is no longer below 20
                                           StarCase{2, 5, 2}, StarCase{3, 5, 1}, StarCase{4, 5, 1},
                                           StarCase{1, 3, 2}, StarCase{2, 3, 1},  // 33 %, 67 %
                                           StarCase{1, 10, 3}, StarCase{4, 10, 2},
                                           StarCase{9, 20, 1},    // 45 % is no longer below 45
                                           StarCase{5, 10, 1}));

// ---- The dialog ----

class ResultField : public UnitField {
 protected:
  /// A battle of one enemy, due 0.5 s after the start, at level 1 of a table of two such levels
  /// (the win of the last level would lead to the ending instead of the dialog).
  void StartOneEnemyBattle() {
    LevelPlan level;
    level.lanes = 1;
    level.positions = 3;
    level.allowedDead = 3;
    level.gold = 100;
    level.waves = {{{0.5f, {{"01", 1}}}}};
    StartBattle({level, level});
    RunUntilRunning();
    ASSERT_TRUE(RunUntil([this] { return !Enemies().empty(); }, 2));
    Step();  // the enemy takes its stats
  }
  /// Kills the enemy on the field, which wins the battle.
  void KillTheEnemy() {
    for (Entity* e : Enemies()) e->GetComponent<EnemyController>()->GetHit(100000, false);
  }
  LevelCompleteDialog* Dialog() {
    auto found = world().FindComponents<LevelCompleteDialog>();
    return found.empty() ? nullptr : found.front();
  }
  /// Runs until the dialog's buttons respond; the game's time stands still meanwhile, so frames count.
  LevelCompleteDialog& RunUntilButtons() {
    EXPECT_TRUE(RunUntil([this] { return Dialog() && Dialog()->isCanClick; }, 15)) << "the buttons never came";
    return *Dialog();
  }
};

struct PayCase {
  bool wonBefore;
  int dead;
  int stars;
  int starsPaid;
  int gemsPaid;
};

class ResultPayTest : public ResultField, public ::testing::WithParamInterface<PayCase> {};

TEST_P(ResultPayTest, AWinRatesPaysAndRecordsTheLevel) {
  const PayCase& c = GetParam();
  StartOneEnemyBattle();
  if (c.wonBefore) {
    Master::LevelData->SetLastLevel(1);
    Master::LevelData->SetStarAtLevel(1, 3);
  }
  gameplay().unitsDead = c.dead;
  KillTheEnemy();
  LevelCompleteDialog& dialog = RunUntilButtons();
  EXPECT_TRUE(dialog.isVictory);
  EXPECT_EQ(dialog.isPlayedThisLevel, c.wonBefore);
  EXPECT_EQ(dialog.star, c.stars);
  EXPECT_EQ(BattleRecord::Stars(), c.stars);
  EXPECT_EQ(Master::Stats->Star(), c.starsPaid);
  EXPECT_EQ(Master::Stats->Gem(), c.gemsPaid);
  EXPECT_EQ(dialog.starRewardLabel->Text(), std::to_string(c.starsPaid));
  EXPECT_EQ(dialog.gemRewardLabel->Text(), std::to_string(c.gemsPaid));
  EXPECT_EQ(Master::LevelData->lastLevel, 1);
  EXPECT_EQ(Master::LevelData->GetStarAtLevel(1), c.stars) << "the new count replaces the old";
  EXPECT_EQ(Master::Stats->TimesLevelComplete(), 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dialog.stars[i]->ActiveSelf(), i < c.stars) << "star " << i + 1;
  EXPECT_TRUE(dialog.nextButton);
}

INSTANTIATE_TEST_SUITE_P(Result, ResultPayTest,
                         ::testing::Values(PayCase{false, 0, 3, 83, 4},  // a first win pays the full gems
                                           PayCase{false, 1, 2, 72, 3},
                                           PayCase{true, 0, 3, 83, 1},    // a level won before: 0.3 of them
                                           PayCase{true, 2, 1, 63, 1}));

TEST_F(ResultField, ALossPaysAndRecordsNothingAndOffersNoNextLevel) {
  StartOneEnemyBattle();
  gameplay().zombiesEscaped = 1;
  gameplay().CheckLevelComplete();
  LevelCompleteDialog& dialog = RunUntilButtons();
  EXPECT_FALSE(dialog.isVictory);
  EXPECT_EQ(dialog.star, 0);
  EXPECT_EQ(BattleRecord::Stars(), -1);
  EXPECT_FALSE(dialog.nextButton) << "the next-level button is removed";
  EXPECT_FALSE(dialog.shareButtons->ActiveSelf());
  EXPECT_EQ(dialog.starRewardLabel->Text(), "0");
  EXPECT_EQ(Master::Stats->Star(), 0);
  EXPECT_EQ(Master::Stats->Gem(), 0);
  EXPECT_EQ(Master::LevelData->lastLevel, 0);
  EXPECT_EQ(Master::Stats->TimesLevelComplete(), 0);
}

TEST_F(ResultField, ButtonsWaitForTheBarAndNextLevelLeavesForTheFollowingLevel) {
  StartOneEnemyBattle();
  KillTheEnemy();
  ASSERT_TRUE(RunUntil([this] { return Dialog() != nullptr; }, 5));
  LevelCompleteDialog& early = *Dialog();
  EXPECT_EQ(world().GetTime().TimeScale(), 0) << "the dialog stops the game";
  EXPECT_FALSE(early.isCanClick);
  early.NextButton_OnClick();  // during the stars: nothing happens
  Step(30);
  EXPECT_EQ(Master::LevelData->currentLevel, 1);
  ASSERT_EQ(Dialog(), &early);

  LevelCompleteDialog& dialog = RunUntilButtons();
  EXPECT_NEAR(dialog.allButtons->LocalPosition().y, LevelCompleteDialog::kButtonsShownY, 1e-3);
  dialog.NextButton_OnClick();
  EXPECT_TRUE(RunUntil([] { return Master::LevelData->currentLevel == 2; }, 5)) << "the next level is set behind the curtain";
}

}  // namespace
}  // namespace lh::test
