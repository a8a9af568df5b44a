// Projectiles on the real battle scene: the first enemy hit and the damage it takes, critical
// shots, what a projectile flies past, the piercing beam, volleys, and the right edge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/bullets/Bullet01.h"
#include "battle/bullets/Bullet07.h"
#include "battle/bullets/BulletController.h"
#include "battle/enemies/EnemyController.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "tests/battle/units/UnitField.h"

namespace lh::test {
namespace {

/// Hit points an enemy has for the test: plenty, so that no hit kills it.
constexpr float kToughness = 10000;

// Shots and targets share one lane: StandingEnemy puts a motionless enemy on it, Fire launches a
// projectile along it, and Lost reads the damage afterwards. Neither StandingEnemy nor Fire waits
// for a hit, so a test has to run the world itself.
class BulletTest : public UnitField {
 protected:
  void SetUp() override { StartQuietBattle(); }

  /// An enemy standing still at local `x` of the lane, with plenty of hit points.
  EnemyController& StandingEnemy(float x) {
    EnemyController& enemy = SpawnEnemy("01", x);
    // The enemy takes its own stats in its first frame, so the overrides below come after it or
    // they would be overwritten.
    Step();
    enemy.data.MoveSpeed = 0;
    enemy.data.Health = kToughness;
    enemy.status.CurrentHealth = kToughness;
    return enemy;
  }
  /// The projectile template `name` fired from local `x` of the lane, at the height of an enemy's middle.
  BulletController& Fire(const std::string& name, float x, float damage, bool isCrit = false) {
    Entity* shot = world().Instantiate("Bullets/" + name, gameplay().gameplayRoot.Get());
    const Entity& lane = *lanes().positionOfLane.at(kLane);
    // `x` is in the lane's units while SetPosition takes world coordinates, so the point goes
    // through the lane's parent.
    shot->SetPosition(lane.Parent()->TransformPoint(lane.LocalPosition() + Vec2{x, 22}));
    auto* bullet = shot->GetComponent<BulletController>();
    bullet->damage = damage;
    bullet->isCrit = isCrit;
    return *bullet;
  }
  // Holds only for an enemy from StandingEnemy, whose hit points started at kToughness: 9988 left
  // means 12 lost.
  static float Lost(const EnemyController& enemy) { return kToughness - enemy.status.CurrentHealth; }
};

class BulletHitTest : public BulletTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BulletHitTest, TheFirstEnemyTouchedTakesTheDamageTwiceWhenCriticalAndNoOtherDoes) {
  const bool isCrit = GetParam();
  EnemyController& first = StandingEnemy(0);
  EnemyController& second = StandingEnemy(40);
  // A handle, because the projectile is destroyed during the test and a reference could not tell.
  Handle<Entity> shot = &Fire("Bullet_01", -500, 12, isCrit).GetEntity();
  ASSERT_TRUE(RunUntil([&] { return Lost(first) > 0; }, 2)) << "the projectile never arrived";
  EXPECT_FLOAT_EQ(Lost(first), isCrit ? 24 : 12);
  ASSERT_TRUE(shot);
  const Vec2 stopped = shot->Position();
  Step(2);
  // The impact may already have finished within these two frames, so the handle is asked again
  // before it is used.
  if (shot) {
    EXPECT_EQ(shot->Position(), stopped) << "a projectile stops where it hits";
  }
  EXPECT_TRUE(RunUntil([&] { return !shot; }, 1)) << "it is gone once its impact has played";
  // Extra time, so that a late hit on the enemy 40 units behind would still show.
  RunFor(0.5);
  EXPECT_EQ(Lost(second), 0);
}

INSTANTIATE_TEST_SUITE_P(Bullets, BulletHitTest, ::testing::Values(false, true));

TEST_F(BulletTest, AProjectileFliesPastWhatIsNotAnEnemy) {
  Entity& ally = world().CreateEntity("Ally", gameplay().enemiesRoot.Get());
  ally.SetTag("Unit");
  ally.AddComponent<BoxCollider>().SetSize({200, 400});
  BulletController& bullet = Fire("Bullet_05", -400, 10);
  // Placed from the shot's own position, half a world unit ahead, so the ally surely lies in its
  // path.
  ally.SetPosition(bullet.GetEntity().Position() + Vec2{0.5f, 0});
  Handle<Entity> shot = &bullet.GetEntity();
  RunFor(0.5);
  ASSERT_TRUE(shot);
  EXPECT_FALSE(bullet.isHitEnemy);
  // From 0.5 left of the ally to more than 0.5 right of it: the shot crossed its middle.
  EXPECT_GT(shot->Position().x, ally.Position().x + 0.5f);
}

TEST_F(BulletTest, TheBeamHitsEveryEnemyInLineEachWithThirtyPercentOfTheOneBefore) {
  EnemyController& a = StandingEnemy(-100);
  EnemyController& b = StandingEnemy(100);
  EnemyController& c = StandingEnemy(300);
  // This enemy keeps its ordinary hit points, so it is compared with its own data below and not
  // through Lost.
  EnemyController& elsewhere = SpawnEnemy("01", 0, kLane + 1);
  Fire("Bullet_03_Upgrade", -400, 100);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(Lost(a), 100);
  EXPECT_FLOAT_EQ(Lost(b), 30);
  EXPECT_FLOAT_EQ(Lost(c), 9);
  EXPECT_EQ(elsewhere.status.CurrentHealth, elsewhere.data.Health) << "the beam keeps to its line";
}

TEST_F(BulletTest, EachRoundOfAVolleyHitsWithTheFullDamageAndNoneIsCriticalByInheritance) {
  EnemyController& enemy = StandingEnemy(0);
  BulletController& carrier = Fire("Bullet_04", -300, 10, true);
  int rounds = 0;
  // Counted before the world runs, while the rounds are still children of the carrier.
  for (const auto& child : carrier.GetEntity().Children())
    if (child->GetComponent<BulletController>()) ++rounds;
  ASSERT_GT(rounds, 1);
  RunFor(1.5);
  // Three rounds of 10 would take 30; if they inherited the carrier's critical flag it would be
  // 60.
  EXPECT_FLOAT_EQ(Lost(enemy), 10.0f * rounds);
}

TEST_F(BulletTest, AProjectileBeyondTheRightEdgeIsGone) {
  BulletController& bullet = Fire("Bullet_01", 0, 10);
  Entity& shot = bullet.GetEntity();
  shot.SetLocalPosition({1270, shot.LocalPosition().y});
  Handle<Entity> alive = &shot;
  // Still there after one frame at 1270, so it is the flight onward that removes it.
  Step();
  EXPECT_TRUE(alive);
  EXPECT_TRUE(RunUntil([&] { return !alive; }, 0.2));
}

TEST_F(BulletTest, TheZombieSeekingKindsAffectOnlyEntitiesTaggedZombie) {
  EnemyController& enemy = StandingEnemy(0);
  EnemyController& zombie = StandingEnemy(200);
  zombie.GetEntity().SetTag("Zombie");
  for (int kind = 0; kind < 2; ++kind) {
    Entity& shot = world().CreateEntity("Seeker", gameplay().gameplayRoot.Get());
    shot.AddComponent<BoxCollider>().SetSize({20, 20});
    // The two kinds are different types, so both are cast to the common base for the conditional.
    BulletController& bullet = kind == 0 ? static_cast<BulletController&>(shot.AddComponent<Bullet01>())
                                         : static_cast<BulletController&>(shot.AddComponent<Bullet07>());
    bullet.damage = 7;
    bullet.moveSpeed = 2;
    // The start is 300 units left of the ordinary enemy, so the seeker has to cross it before it
    // reaches the zombie.
    shot.SetPosition(enemy.GetEntity().TransformPoint({-300, 52}));
    Handle<Entity> alive = &shot;
    ASSERT_TRUE(RunUntil([&] { return !alive; }, 3)) << "the seeker never reached the zombie";
  }
  EXPECT_EQ(Lost(enemy), 0) << "an entity tagged \"Enemy\" is flown past";
  // One hit of 7 from each of the two kinds.
  EXPECT_FLOAT_EQ(Lost(zombie), 14);
}

}  // namespace
}  // namespace lh::test
