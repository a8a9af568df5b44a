// What an enemy tells the battle's debrief: the health its hits took off, counted for the unit kind
// or skill that dealt them and never more than the health it had left; the kill for the source that
// first took the health to zero; a death no hit caused among the other kills; and where it came
// closest to the left edge, an escape leading.

#include <gtest/gtest.h>

#include "battle/BattleDebrief.h"
#include "battle/GameplayController.h"
#include "battle/enemies/EnemyController.h"
#include "engine/core/Entity.h"
#include "tests/battle/enemies/EnemyField.h"

namespace lh::test {
namespace {

TEST_F(EnemyField, HitsCountTheHealthTakenAndTheFirstKillingHitTakesTheKill) {
  EnemyController& enemy = Spawn("01");
  game.Step();
  const float health = enemy.status.CurrentHealth;
  ASSERT_GT(health, 0);

  enemy.TakeHit(HitSource::Unit("02"), health / 2, false);
  enemy.TakeHit(HitSource::Skill("03"), health, false);      // overkill: only the half left counts
  enemy.TakeHit(HitSource::Unit("04"), 10, false);           // already at zero, before its death tick
  Run(0.3);  // the health tick runs first 0.2 s after the enemy began
  ASSERT_TRUE(enemy.stopAllAction) << "the health tick lets it die";
  enemy.TakeHit(HitSource::Unit("02"), 10, false);           // a dead enemy takes no hits

  const BattleDebrief::Figures figures = BattleDebrief::Current();
  EXPECT_FLOAT_EQ(figures.units.at("02").damage, health / 2);
  EXPECT_EQ(figures.units.at("02").kills, 0);
  EXPECT_FLOAT_EQ(figures.skills.at("03").damage, health / 2);
  EXPECT_EQ(figures.skills.at("03").kills, 1);
  EXPECT_FLOAT_EQ(figures.units.at("04").damage, 0);
  EXPECT_EQ(figures.otherKills, 0);
  EXPECT_EQ(figures.TotalKills(), 1);
  ASSERT_EQ(figures.closest.size(), 1u);
  EXPECT_EQ(figures.closest[0].enemyId, "01");
  EXPECT_EQ(figures.closest[0].lane, kLane);
  EXPECT_GT(figures.closest[0].distance, 0);
  EXPECT_FALSE(figures.closest[0].escaped);
}

TEST_F(EnemyField, ADeathNoHitCausedIsAnOtherKillAndAnEscapeLeadsTheClosest) {
  EnemyController& killed = Spawn("01", 300);
  EnemyController& walking = Spawn("01", 200);
  EnemyController& escaping = Spawn("01", 500);
  game.Step();
  killed.GetHit(killed.status.CurrentHealth, false);
  Run(0.3);  // the health tick runs first 0.2 s after the enemy began
  ASSERT_TRUE(killed.stopAllAction);
  Entity* edge = gameplay().outOfScreenPos[GameplayController::Left].Get();
  ASSERT_NE(edge, nullptr);
  escaping.CollisionController(*edge);

  const BattleDebrief::Figures figures = BattleDebrief::Current();
  EXPECT_EQ(figures.otherKills, 1);
  EXPECT_EQ(figures.TotalKills(), 1);
  ASSERT_TRUE(figures.escaped.has_value());
  ASSERT_EQ(figures.closest.size(), 3u);
  EXPECT_TRUE(figures.closest[0].escaped);
  // The enemy still walking, further left than the one killed, comes next.
  EXPECT_FLOAT_EQ(figures.closest[1].distance, BattleDebrief::DistanceToLeftEdge(walking.GetEntity()));
  EXPECT_LT(figures.closest[1].distance, figures.closest[2].distance);
}

}  // namespace
}  // namespace lh::test
