// A unit's life on the real battle scene: the magazine and the tap that reloads it, the in-battle
// upgrade bought by pressing and holding, enemy weapons and freezing, and death.

#include <gtest/gtest.h>

#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/units/UnitController.h"
#include "core/Master.h"
#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/Slider.h"
#include "tests/battle/units/UnitField.h"

namespace lh::test {
namespace {

/// Where a finger lands on the unit: the middle of its collider.
Vec2 OnUnit(const UnitController& unit) { return unit.GetEntity().Position() + Vec2{0, 15.0f / 360}; }

// Looks the unit up among the characters its lane lists under the "Unit" tag, comparing entity
// addresses. It reads the unit's own CurrentLane, so the entity must still exist when this is
// called, as it does just after a death, while the body is fading.
bool InLane(const UnitController& unit) {
  for (Entity* e : Master::Lane->GetCharactersInLaneByTag(unit.status.CurrentLane, "Unit"))
    if (e == &unit.GetEntity()) return true;
  return false;
}

class UnitLifeTest : public UnitField {
 protected:
  // The default of three allowed deaths matters here: a test may let one unit die without that
  // death ending the battle.
  void SetUp() override { StartQuietBattle(); }
  /// A target the unit keeps shooting at, one world unit ahead.
  void GiveTarget(const UnitController& unit) { PlaceTarget(unit.GetEntity().Position() + Vec2{1, 0}); }
};

TEST_F(UnitLifeTest, AnEmptyMagazineAsksForATapAndTheReloadFillsItForAnImmediateShot) {
  UnitController& unit = PlaceUnit("01");
  unit.data.AttackSpeed = 68;  // 0.2 s between rounds
  GiveTarget(unit);
  const int magazine = unit.data.NumberOfAmmoToReload;
  // The magazine is emptied by real rounds, so afterwards CurrentShoot can be compared with the
  // magazine size, one count for each round.
  ASSERT_TRUE(RunUntil([&] { return unit.status.CurrentAmmo == 0; }, 10));
  // One second is five times the 0.2 s between rounds, so a round fired without ammunition would
  // show up in the count below.
  RunFor(1.0);
  EXPECT_TRUE(unit.reloadAlert->ActiveSelf());
  EXPECT_EQ(unit.status.CurrentShoot, magazine) << "no round without ammunition";
  EXPECT_FALSE(unit.status.IsCanShoot);

  // Press and Release each run one frame, so this is a tap of about two frames, and the reload
  // must already have begun when Release returns.
  Press(OnUnit(unit));
  Release();
  EXPECT_TRUE(unit.action.Reload);
  ASSERT_TRUE(RunUntil([&] { return unit.status.CurrentAmmo == magazine; }, 3)) << "the reload never ended";
  EXPECT_FALSE(unit.action.Reload);
  // The first tick after the reload shoots at once, whatever the countdown says.
  unit.timeToShoot = 100;
  // A countdown of 100 cannot run out within 0.25 s, so a round seen in this window can only come
  // from the reload itself.
  EXPECT_TRUE(RunUntil([&] { return unit.status.CurrentShoot == magazine + 1; }, 0.25));
  RunFor(0.25);
  EXPECT_FALSE(unit.reloadAlert->ActiveSelf());
}

TEST_F(UnitLifeTest, AKindWithoutMagazineNeverEmptiesNorAsksForAReload) {
  UnitController& unit = PlaceUnit("06");
  // The rest of the test relies on −1 meaning "no magazine", so it stops here if the kind's data
  // says otherwise.
  ASSERT_EQ(unit.data.NumberOfAmmoToReload, -1);
  unit.data.AttackSpeed = 68;
  GiveTarget(unit);
  RunFor(3);
  // Three seconds at 0.2 s a round leave time for about 15 rounds, so more than 5 is a loose bound
  // that does not depend on exact frame timing.
  EXPECT_GT(unit.status.CurrentShoot, 5);
  EXPECT_LT(unit.status.CurrentAmmo, -5) << "the count runs below zero without effect";
  EXPECT_TRUE(unit.status.IsCanShoot);
  EXPECT_FALSE(unit.reloadAlert->ActiveSelf());
}

TEST_F(UnitLifeTest, TheUpgradeBarFillsOnlyWhileHeldWithTheGoldAndTheUpgradeHealsInFull) {
  UnitController& unit = PlaceUnit("01");
  unit.status.CurrentShoot = unit.data.NumberOfShootToUpgrade;
  // A copy, not a reference: the upgrade changes unit.data in place, and the old health and damage
  // are compared with the new ones at the end.
  const auto before = unit.data;
  // Half health makes the heal visible; at full health the later check could not tell a heal from
  // a mere rise of the maximum.
  unit.status.CurrentHealth = before.Health / 2;
  RunFor(0.3);
  EXPECT_TRUE(unit.upgradeAlert->ActiveSelf()) << "the upgrade is offered after enough shots";

  Master::isGameStart = false;  // no income meanwhile: the gold is what the test says
  // One coin short is the nearest amount that must still be refused.
  gameplay().gold = unit.UpgradePrice() - 1;
  Press(OnUnit(unit));
  RunFor(1.5);
  Slider& bar = *unit.upgradeBar;
  EXPECT_TRUE(bar.GetEntity().ActiveSelf());
  EXPECT_EQ(bar.Value(), 0) << "without the gold the bar waits";
  Release();
  RunFor(0.1);
  EXPECT_FALSE(bar.GetEntity().ActiveSelf());

  // The 7 coins on top make the payment exact to check: whatever the price is, 7 must remain after
  // one purchase. The price is read before the upgrade, while it is still the one to be paid.
  gameplay().gold = unit.UpgradePrice() + 7;
  Press(OnUnit(unit));
  RunFor(0.5);
  EXPECT_GT(bar.Value(), 0.2f);
  Release();
  RunFor(0.1);
  EXPECT_EQ(bar.Value(), 0) << "letting go starts the bar over";
  EXPECT_FALSE(unit.status.IsUpgraded);

  Press(OnUnit(unit));
  ASSERT_TRUE(RunUntil([&] { return unit.status.IsUpgraded; }, 2));
  Release();
  EXPECT_EQ(gameplay().gold, 7);
  EXPECT_GT(unit.data.Health, before.Health);
  EXPECT_GT(unit.data.Damage, before.Damage);
  EXPECT_EQ(unit.status.CurrentHealth, unit.data.Health) << "the upgrade heals in full";
  RunFor(0.1);
  EXPECT_FALSE(unit.upgradeAlert->ActiveSelf());
  EXPECT_FALSE(bar.GetEntity().ActiveSelf());
}

// The player holds a unit whose upgrade bar is filling, and then the unit is frozen, or dies.
class HeldUpgradeTest : public UnitLifeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HeldUpgradeTest, AFrozenUnitsBarWaitsAndADyingUnitIsNeverPaidFor) {
  const bool dies = GetParam();
  UnitController& unit = PlaceUnit("01");
  unit.status.CurrentShoot = unit.data.NumberOfShootToUpgrade;
  RunFor(0.3);
  Master::isGameStart = false;  // no income meanwhile
  gameplay().gold = unit.UpgradePrice() + 7;
  const int gold = gameplay().gold;
  Press(OnUnit(unit));
  RunFor(0.3);
  ASSERT_TRUE(unit.status.IsUpgrading);
  const float filled = unit.upgradeBar->Value();
  ASSERT_GT(filled, 0);
  ASSERT_LT(filled, 0.5f);

  // A killed unit's entity is destroyed after its fade, so the dying case must go through this
  // handle, which turns empty then. The plain reference is used further down only when the unit
  // was frozen.
  Handle<UnitController> held = &unit;
  if (dies) {
    unit.GetHit(unit.status.CurrentHealth);
  } else {
    // The freeze outlasts the 1.2 s wait below by about 0.3 s, so the bar is compared while the
    // ice still holds.
    unit.GetFreeze(1.5f);
  }
  RunFor(1.2);  // longer than the rest of the bar takes
  // Holds for both cases: neither a frozen nor a dying unit may take the price, even though the
  // finger has stayed down long enough to finish the bar.
  EXPECT_EQ(gameplay().gold, gold);
  if (held) {
    EXPECT_FALSE(held->status.IsUpgraded);
  }
  if (!dies) {
    EXPECT_FLOAT_EQ(unit.upgradeBar->Value(), filled) << "the bar waits while the unit is frozen";
    // Still held when the ice is gone: the bar goes on from where it stopped.
    ASSERT_TRUE(RunUntil([&] { return unit.status.IsUpgraded; }, 1.5));
    EXPECT_EQ(gameplay().gold, 7);
  }
  Release();
}

INSTANTIATE_TEST_SUITE_P(Units, HeldUpgradeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dies" : "Frozen"; });

TEST_F(UnitLifeTest, AFreezingWeaponHurtsAndFreezesAndAFrozenUnitStillDies) {
  UnitController& unit = PlaceUnit("01");
  EnemyController& enemy = SpawnEnemy("01", 600);
  // A spawned enemy begins in the next frame, so one has to pass before its weapon is made and its
  // damage is read.
  Step();
  // A freezing strike of that enemy lands on the unit.
  Entity& weapon = world().CreateEntity("WeaponEnemyFreeze", &enemy.GetEntity());
  weapon.SetTag("WeaponEnemy");
  weapon.SetPosition(unit.GetEntity().Position());
  weapon.AddComponent<BoxCollider>().isTrigger = true;
  const float health = unit.status.CurrentHealth;
  Step(2);
  EXPECT_FLOAT_EQ(unit.status.CurrentHealth, health - enemy.data.Damage);
  EXPECT_TRUE(unit.status.IsFreezing);
  EXPECT_TRUE(unit.freezeEffect->GetEntity().ActiveSelf());
  EXPECT_EQ(unit.animator->speed, 0);

  GiveTarget(unit);
  const int shots = unit.status.CurrentShoot;
  RunFor(1.0);
  EXPECT_EQ(unit.status.CurrentShoot, shots) << "a frozen unit does not shoot";

  unit.GetHit(unit.status.CurrentHealth);
  RunFor(0.05);
  EXPECT_TRUE(unit.action.Dead);
  EXPECT_FALSE(unit.status.IsFreezing) << "death ends the freeze";
  EXPECT_EQ(gameplay().unitsDead, 1);
  EXPECT_FALSE(InLane(unit));
  // The handle empties when the entity is destroyed, which lets the wait below see the end of the
  // fade without touching a dead object.
  Handle<Entity> body = &unit.GetEntity();
  EXPECT_TRUE(RunUntil([&] { return !body; }, 3)) << "a dead unit fades out and is gone";
}

TEST_F(UnitLifeTest, TheFreezeEndsAfterItsTimeAndTheUnitShootsAgain) {
  UnitController& unit = PlaceUnit("01");
  GiveTarget(unit);
  RunFor(0.3);
  unit.GetFreeze(1.0f);
  Step();
  const int shots = unit.status.CurrentShoot;
  // One frame and 0.9 s stay just short of the 1.0 s freeze; the 0.2 s that follow pass its end.
  // The two checks together pin the duration from both sides.
  RunFor(0.9);
  EXPECT_TRUE(unit.status.IsFreezing);
  EXPECT_EQ(unit.status.CurrentShoot, shots);
  RunFor(0.2);
  EXPECT_FALSE(unit.status.IsFreezing);
  EXPECT_FALSE(unit.freezeEffect->GetEntity().ActiveSelf());
  EXPECT_EQ(unit.animator->speed, 1);
  // Clears whatever was left of the countdown, so the next round is due at once and the short
  // window below suffices.
  unit.timeToShoot = 0;
  EXPECT_TRUE(RunUntil([&] { return unit.status.CurrentShoot > shots; }, 0.5));
}

// Built on UnitField directly because it needs its own limit of two deaths, which UnitLifeTest's
// SetUp would already have fixed at three. The first death must leave the battle running and the
// second must end it.
TEST_F(UnitField, TheLastAllowedDeathEndsTheBattle) {
  StartQuietBattle(1000, 2);
  UnitController& first = PlaceUnit("01", kLane, 0);
  UnitController& second = PlaceUnit("01", kLane, 1);
  first.GetHit(1000);
  RunFor(0.1);
  EXPECT_TRUE(Master::isGameStart);
  second.GetHit(1000);
  RunFor(0.1);
  EXPECT_EQ(gameplay().unitsDead, 2);
  EXPECT_TRUE(Master::isLevelComplete) << "the dying unit asks for the end test";
}

}  // namespace
}  // namespace lh::test
