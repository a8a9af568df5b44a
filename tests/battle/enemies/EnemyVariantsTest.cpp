// What each special kind does its own way, on the real "Play" scene: the freeze-immune kind, the
// rock thrower, the suicide bomber, the bloater that bursts after death, and the signal jammer.

#include <string>

#include "battle/GameplayController.h"
#include "battle/enemies/Enemy03.h"
#include "battle/enemies/Enemy05.h"
#include "battle/enemies/Enemy06.h"
#include "battle/enemies/Enemy07.h"
#include "battle/enemies/Enemy09.h"
#include "core/Master.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/Slider.h"
#include "tests/battle/enemies/EnemyField.h"

namespace lh::test {
namespace {

constexpr double kFrame = HeadlessGame::kFrame;

// ---- Freeze immunity ----

TEST_F(EnemyField, FreezeImmuneKindKeepsWalkingAndShowsItsMarkerForTwoSeconds) {
  // The cast to a reference throws if the template carries another behaviour, so the test cannot
  // go on with the wrong kind.
  auto& enemy = dynamic_cast<Enemy03&>(Spawn("03"));
  game.Step();
  EXPECT_FALSE(enemy.canNotEffectSkill2->ActiveSelf());
  // The five seconds asked for outlast the two-second marker, so the marker going out below cannot
  // be put down to the freeze ending.
  enemy.GetEntity().SendMessage("GetFreeze", 5.0f);
  EXPECT_FALSE(enemy.status.IsFreezing);
  EXPECT_FALSE(enemy.freezeEffect->GetEntity().ActiveSelf()) << "no ice";
  EXPECT_TRUE(enemy.canNotEffectSkill2->ActiveSelf());

  const float x = enemy.GetEntity().Position().x;
  // The two runs bracket the two seconds: the marker is still up after 1.9 s and gone by 2.1 s.
  Run(1.9);
  EXPECT_LT(enemy.GetEntity().Position().x, x) << "still walking";
  EXPECT_GT(enemy.animator->speed, 0.0f);
  EXPECT_TRUE(enemy.canNotEffectSkill2->ActiveSelf());
  Run(0.2);
  EXPECT_FALSE(enemy.canNotEffectSkill2->ActiveSelf());
}

// ---- Rock thrower ----

class RockThrowerTest : public EnemyField, public ::testing::WithParamInterface<bool> {};

// Runs once with the defender left standing and once with it removed between the start of the
// strike and the throw; the second case ends early, as there is no flight to follow.
TEST_P(RockThrowerTest, ThrowsARockThatFliesLeftAndComesBackOrHoldsItWhenTheTargetIsGone) {
  const bool targetStays = GetParam();
  auto& enemy = dynamic_cast<Enemy05&>(Spawn("05"));
  game.Step();
  // Negative `dx` is to the left, the way enemies walk. A `Range` of 200 would put the unit 1.4
  // world units away, seven tenths of the reach, so the thrower can strike at once.
  ContactProbe& unit = PlaceUnit(enemy, -0.7f * enemy.data.Range / 100);
  Entity& rock = *enemy.weaponCollider;
  // Kept as a copy, so the rock's later position is compared with where it started.
  const Vec2 rest = enemy.firstPosWeaponCollider;
  EXPECT_FALSE(rock.ActiveSelf());
  EXPECT_EQ(rock.Tag(), "WeaponEnemy");
  EXPECT_EQ(rock.Parent(), &enemy.GetEntity()) << "units read the damage from the rock's parent";

  ASSERT_TRUE(RunUntil([&] { return enemy.status.IsAttacking; }, 0.3));
  // Read after the frame in which the strike was first seen, so it can lag the real start a
  // little; the check of the 0.3 s delay allows two frames for this.
  const double struck = Now();
  if (!targetStays) RemoveUnit(unit);

  // Waits longer than the 0.3 s the throw takes, so a false result means that no rock came, not
  // that the wait was too short.
  bool thrown = RunUntil([&] { return rock.ActiveSelf(); }, 0.4);
  if (!targetStays) {
    EXPECT_FALSE(thrown) << "no target left at the throw: no rock";
    EXPECT_FALSE(enemy.status.IsAttacking);
    return;
  }
  ASSERT_TRUE(thrown);
  EXPECT_NEAR(Now() - struck, 0.3, 2 * kFrame);
  EXPECT_TRUE(enemy.weapon->ActiveInHierarchy());
  Run(0.3);
  EXPECT_LT(rock.LocalPosition().x, rest.x - 50) << "the rock flies to the left";
  // `rfind` from position 0 can match only at the very start, so a result of 0 means the path
  // begins with this folder.
  EXPECT_EQ(enemy.weapon->GetComponentInChildren<SpriteRenderer>(true)->GetSprite()->path.rfind(
                "Textures/Characters/Enemies/Enemy_05/Attack/Rocks/", 0),
            0u);

  ASSERT_TRUE(RunUntil([&] { return !rock.ActiveSelf(); }, 1.0));
  EXPECT_EQ(rock.LocalPosition(), rest) << "back where it rests";
  EXPECT_FALSE(enemy.weapon->ActiveSelf());
  EXPECT_FALSE(enemy.status.IsAttacking);
  // Exactly one touch over the whole flight: the rock neither misses the unit nor strikes it
  // twice.
  const auto hits = unit.WeaponTouches();
  ASSERT_EQ(hits.size(), 1u) << "the rock reaches a unit at the thrower's reach";
  EXPECT_EQ(hits[0].name, "WeaponCollier");
}

// `Bool` gives false and true, and the lambda turns them into readable test names.
INSTANTIATE_TEST_SUITE_P(Enemies, RockThrowerTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "TargetStays" : "TargetGone"; });

// ---- Suicide bomber ----

TEST_F(EnemyField, BomberBlowsUpAtTheEndOfItsSwingAndDiesWithTheBlastLive) {
  auto& enemy = dynamic_cast<Enemy06&>(Spawn("06"));
  game.Step();
  ContactProbe& unit = PlaceUnit(enemy, -0.7f * enemy.data.Range / 100);
  // The handle turns empty when the entity is destroyed. The plain `enemy` reference cannot show
  // that and must not be used afterwards.
  Handle<Entity> body = &enemy.GetEntity();
  const int kills = KillsCounted();
  // Waits on the attack action, because `IsAttacking` stays false for this kind and would never
  // end the wait.
  ASSERT_TRUE(RunUntil([&] { return enemy.action.Attack; }, 0.3));
  EXPECT_FALSE(enemy.status.IsAttacking) << "the bomber's swing does not hold it";
  EXPECT_EQ(enemy.animator->speed, 0.7f);

  ASSERT_TRUE(RunUntil([&] { return enemy.action.Dead; }, 1.5));
  EXPECT_TRUE(enemy.weapon->ActiveSelf()) << "the blast is live";
  EXPECT_EQ(KillsCounted(), kills + 1);
  EXPECT_GT(GoldDropCount(), 0);
  // Gives the blast a few frames to touch the unit before the touches are counted.
  Run(0.1);
  ASSERT_EQ(unit.WeaponTouches().size(), 1u);
  EXPECT_EQ(unit.WeaponTouches()[0].name, enemy.weaponName);

  ASSERT_TRUE(RunUntil([&] { return !enemy.weapon->ActiveSelf(); }, 1.5)) << "the blast goes out with the death";
  ASSERT_TRUE(RunUntil([&] { return !body; }, 1.2));
}

// ---- Bloater ----

TEST_F(EnemyField, BloaterBurstsAfterItsDeathInsteadOfFading) {
  auto& enemy = dynamic_cast<Enemy07&>(Spawn("07"));
  game.Step();
  Handle<Entity> body = &enemy.GetEntity();
  Entity& burst = *enemy.explosion;
  EXPECT_FALSE(burst.ActiveSelf());
  // Takes exactly the health left. The death itself follows on a later health tick, hence the wait
  // on the next line.
  enemy.GetHit(enemy.status.CurrentHealth, false);
  ASSERT_TRUE(RunUntil([&] { return enemy.action.Dead; }, 0.25));
  const double died = Now();
  EXPECT_FALSE(enemy.healthBar->GetEntity().ActiveSelf());

  ASSERT_TRUE(RunUntil([&] { return burst.ActiveSelf(); }, 2.5));
  // The death animation (8 frames of 0.09 s), then the 0.8 s fuse.
  EXPECT_NEAR(Now() - died, 0.72 + 0.8, 0.1);
  // Only the sprite's entity is switched off; the enemy itself lives on until the burst has
  // played.
  EXPECT_FALSE(enemy.spriteRenderer->GetEntity().ActiveSelf()) << "the burst replaces the body";
  EXPECT_TRUE(enemy.general->ActiveSelf()) << "the overlay stays up";
  EXPECT_FLOAT_EQ(enemy.spriteRenderer->color.a, 1.0f) << "no fade";

  SpriteRenderer* flame = burst.GetComponentInChildren<SpriteRenderer>(true);
  // `body` is tested first, so the sprite is not read once the enemy is gone. With frames named
  // from 0, "11" is the twelfth.
  ASSERT_TRUE(RunUntil([&] { return !body || flame->GetSprite()->name == "11"; }, 1.0)) << "plays its twelve frames";
  ASSERT_TRUE(RunUntil([&] { return !body; }, 0.2)) << "gone once the burst has played";
}

// ---- Signal jammer ----

TEST_F(EnemyField, JammerStandsAtItsMarkAndBlocksTheCardsUntilFrozenOrDead) {
  // Starts 20 units to the right of the mark, so that it has to walk there and the cards can be
  // seen unblocked first.
  auto& enemy = dynamic_cast<Enemy09&>(Spawn("09", Enemy09::jamX + 20));
  game.Step();
  EXPECT_FALSE(gameplay().isBlockUnitSelectByEnemy);
  ASSERT_TRUE(RunUntil([&] { return enemy.GetEntity().LocalPosition().x <= Enemy09::jamX; }, 30));
  Run(0.45);  // the walk tick sees the jam one tick after the strike tick does
  EXPECT_TRUE(gameplay().isBlockUnitSelectByEnemy);
  EXPECT_TRUE(enemy.weapon->ActiveSelf()) << "the signal shows";
  EXPECT_TRUE(enemy.isPlayedSound);
  ASSERT_NE(enemy.audioSource->Clip(), nullptr);
  EXPECT_TRUE(enemy.audioSource->IsPlaying());
  // The position is compared exactly, since an enemy that stands still does not change it at all.
  const float x = enemy.GetEntity().LocalPosition().x;
  Run(1.0);
  EXPECT_EQ(enemy.GetEntity().LocalPosition().x, x) << "it stands there";
  EXPECT_FALSE(enemy.status.IsAttacking) << "it never strikes";
  // The name is copied, because the renderer will show another sprite by the time the two are
  // compared.
  const std::string frame = enemy.weapon->GetComponentInChildren<SpriteRenderer>(true)->GetSprite()->name;
  Run(0.1);
  EXPECT_NE(enemy.weapon->GetComponentInChildren<SpriteRenderer>(true)->GetSprite()->name, frame)
      << "the signal is animated";

  enemy.GetEntity().SendMessage("GetFreeze", 1.0f);
  Run(0.25);
  EXPECT_FALSE(gameplay().isBlockUnitSelectByEnemy) << "frozen, it jams no more";
  EXPECT_FALSE(enemy.weapon->ActiveSelf());
  EXPECT_FALSE(enemy.isPlayedSound);
  // With the 0.25 s already run, this makes 1.25 s, past the one-second freeze and with time left
  // for the jam to start again.
  Run(1.0);
  EXPECT_TRUE(gameplay().isBlockUnitSelectByEnemy) << "and again once thawed";

  enemy.GetHit(enemy.status.CurrentHealth, false);
  Run(0.05);
  EXPECT_TRUE(enemy.action.Dead);
  EXPECT_FALSE(gameplay().isBlockUnitSelectByEnemy);
  // Looks again half a second later, to catch a tick after the death that would turn the block
  // back on.
  Run(0.5);
  EXPECT_FALSE(gameplay().isBlockUnitSelectByEnemy) << "a dead jammer stays quiet";
}

}  // namespace
}  // namespace lh::test
