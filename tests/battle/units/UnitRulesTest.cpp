// The rules a unit fights by, on the real battle scene: its reach in hundredths of a world unit,
// its critical rolls, and how each of the eight kinds fires a round.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/GameplayController.h"
#include "battle/bullets/Bullet03Upgrade.h"
#include "battle/bullets/Bullet04.h"
#include "battle/bullets/Bullet06.h"
#include "battle/bullets/BulletController.h"
#include "battle/units/TwinShotUnit.h"
#include "battle/units/Unit01.h"
#include "battle/units/Unit02.h"
#include "battle/units/Unit03.h"
#include "battle/units/Unit04.h"
#include "battle/units/Unit05.h"
#include "battle/units/Unit07.h"
#include "core/Master.h"
#include "engine/core/DataError.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "tests/battle/units/UnitField.h"

namespace lh::test {
namespace {

// ---- Reach ----

struct ReachCase {
  float range;  ///< hundredths of a world unit
  float dx;     ///< where the enemy stands from the unit, world units
  float dy;
  bool inReach;
};

class ReachTest : public UnitField, public ::testing::WithParamInterface<ReachCase> {};

// The check is called directly after the target is placed, with no frame in between, so neither
// movement nor a fired round can alter the distance. Range is overwritten per case, which makes
// the result independent of the kind's own data.
TEST_P(ReachTest, AnEnemyCountsWhenAheadAndCloserThanTheRange) {
  const ReachCase& c = GetParam();
  StartQuietBattle();
  UnitController& unit = PlaceUnit("01");
  unit.data.Range = c.range;
  PlaceTarget(unit.GetEntity().Position() + Vec2{c.dx, c.dy});
  unit.CheckIsCanShoot();
  EXPECT_EQ(unit.status.IsCanShoot, c.inReach);
}

INSTANTIATE_TEST_SUITE_P(Units, ReachTest,
                         ::testing::Values(ReachCase{350, 3.48f, 0, true},      // 348 < 350
                                           ReachCase{350, 3.52f, 0, false},     // 352 is beyond
                                           ReachCase{350, 3.0f, 1.7f, true},    // 344.8: the distance counts, not x
                                           ReachCase{350, 3.0f, 1.9f, false},   // 355.1
                                           ReachCase{100, 0, 0.5f, true},       // level with the unit
                                           ReachCase{350, -0.05f, 0, false},    // behind it, however close
                                           ReachCase{100, 0.98f, 0, true},
                                           ReachCase{100, 1.02f, 0, false}));

TEST_F(UnitField, AnEmptyMagazineOrAReloadOrAnEmptyLaneLeavesNothingInReach) {
  StartQuietBattle();
  UnitController& unit = PlaceUnit("01");
  // The neighbouring lane is 3, the last of the quiet battle's three. This target stays in place
  // throughout, so the later true result must come from the second target in the unit's own lane.
  PlaceTarget(unit.GetEntity().Position() + Vec2{1, 0}, kLane + 1);
  unit.CheckIsCanShoot();
  EXPECT_FALSE(unit.status.IsCanShoot) << "an enemy of another lane is not a target";

  PlaceTarget(unit.GetEntity().Position() + Vec2{1, 0});
  unit.CheckIsCanShoot();
  // Proves that the target is in reach, so the two refusals that follow can only be due to the
  // magazine and the reload.
  EXPECT_TRUE(unit.status.IsCanShoot);
  unit.status.CurrentAmmo = 0;
  unit.CheckIsCanShoot();
  EXPECT_FALSE(unit.status.IsCanShoot) << "an empty magazine";
  // Ammunition is restored first; otherwise the empty magazine would hide whether the reload alone
  // stops the unit.
  unit.status.CurrentAmmo = 3;
  unit.SetStatus("Reload");
  unit.CheckIsCanShoot();
  EXPECT_FALSE(unit.status.IsCanShoot) << "a reload is playing";
}

// ---- Critical rolls ----

struct CriticalCase {
  float critical;  ///< percent
  float minShare;  ///< of the shots that come out critical
  float maxShare;
};

class CriticalTest : public UnitField, public ::testing::WithParamInterface<CriticalCase> {};

// Estimates the chance from 2000 shots. The draw has 101 possible values, so a chance of 50 gives
// 51/101, about 0.505 or 1010 shots, and the limits 0.45 to 0.56 allow 900 to 1120. A chance of 0
// gives about 20 critical shots, with 4 to 50 allowed. The limits are wide enough for random
// scatter; the exact edge of the rule is tested separately below.
TEST_P(CriticalTest, AShotIsCriticalWhenTheDrawFrom0To100IsNotAboveTheChance) {
  const CriticalCase& c = GetParam();
  StartQuietBattle();
  UnitController& unit = PlaceUnit("01");
  unit.data.Critical = c.critical;
  constexpr int kShots = 2000;
  int critical = 0;
  for (int i = 0; i < kShots; ++i) {
    Entity* shot = unit.CreateBullet(-1);
    ASSERT_NE(shot, nullptr);
    if (shot->GetComponent<BulletController>()->isCrit) ++critical;
    // Removed at once, and no frame runs in this loop, so the shots neither fly nor pile up in the
    // scene.
    world().DestroyNow(*shot);
  }
  const float share = static_cast<float>(critical) / kShots;
  EXPECT_GE(share, c.minShare);
  EXPECT_LE(share, c.maxShare);
}

INSTANTIATE_TEST_SUITE_P(Units, CriticalTest,
                         ::testing::Values(CriticalCase{-1, 0, 0},           // no draw is below 0
                                           CriticalCase{0, 0.002f, 0.025f},  // the draw 0 still counts: 1 in 101
                                           CriticalCase{50, 0.45f, 0.56f},   // 51 draws of 101
                                           CriticalCase{100, 1, 1}));        // every draw

// Tests the edge without chance and without a battle: the draw is passed in, and only
// data.Critical is set on a bare controller.
TEST(UnitCritical, TheDrawEqualToTheChanceIsCritical) {
  UnitController unit;
  unit.data.Critical = 5;
  EXPECT_TRUE(unit.IsCriticalDraw(5));
  EXPECT_FALSE(unit.IsCriticalDraw(6));
  unit.data.Critical = 0;
  EXPECT_TRUE(unit.IsCriticalDraw(0));
}

// ---- Each kind fires its own way ----

struct KindCase {
  const char* id;
  bool upgraded;
  // Objects returned by typeid last until the program ends, so the cases can hold references to
  // them.
  const std::type_info& unitClass;
  const std::type_info& projectileClass;
  /// Game seconds from the round's start to each projectile.
  std::vector<double> delays;
  /// Seconds a projectile lives; −1: it is still flying 0.8 s later.
  double lifetime;
  /// Shots the round takes from the magazine.
  int ammoUsed;
};

// GoogleTest finds this by argument lookup and uses it to name the case in failure messages
// instead of dumping its bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << "Unit_" << c.id << (c.upgraded ? " upgraded" : ""); }

class KindTest : public UnitField, public ::testing::WithParamInterface<KindCase> {};

// Waits for the first round, then watches the scene frame by frame for 0.8 s, noting when each
// projectile appears and vanishes. The notes are compared with the case afterwards, in order of
// appearance.
TEST_P(KindTest, ARoundFiresItsProjectilesAtTheirTimesForTheirLifetimes) {
  const KindCase& c = GetParam();
  StartQuietBattle();
  UnitController& unit = PlaceUnit(c.id);
  EXPECT_EQ(typeid(unit), c.unitClass);
  // Set directly, without buying the upgrade, so only the way of firing changes and no gold or
  // holding is involved.
  unit.status.IsUpgraded = c.upgraded;
  unit.data.AttackSpeed = 0;  // 7 s between rounds: one round in view
  const int ammo = unit.status.CurrentAmmo;
  // Far enough to be out of every kind's projectile path within the second watched.
  PlaceTarget(unit.GetEntity().Position() + Vec2{unit.data.Range / 100 - 0.01f, 0});

  // The shot count marks the start of the round, not the first projectile: kind 01 counts its
  // round 0.15 s before its first projectile appears.
  ASSERT_TRUE(RunUntil([&] { return unit.status.CurrentShoot == 1; }, 1.0)) << "the first round never came";
  const double start = world().GetTime().GameTime();
  struct Seen {
    Handle<Entity> shot;
    double born;
    // Stays −1 while the projectile lives, which is how the checks below recognise one that
    // outlasted the watch.
    double gone = -1;
  };
  std::vector<Seen> seen;
  constexpr double kFrame = HeadlessGame::kFrame;
  for (double t = 0; t < 0.8; t += kFrame) {
    for (BulletController* shot : Projectiles()) {
      Entity* e = &shot->GetEntity();
      bool known = false;
      // A vanished shot's handle yields null, so a new projectile that happens to reuse its
      // address is still taken as new.
      for (const Seen& s : seen) known = known || s.shot.Get() == e;
      if (!known) {
        seen.push_back({e, world().GetTime().GameTime() - start});
        EXPECT_EQ(typeid(*shot), c.projectileClass);
        EXPECT_EQ(shot->damage, unit.data.Damage);
      }
    }
    // Runs before the step, so births and ends are stamped with the time of the same observed
    // frame.
    for (Seen& s : seen)
      if (s.gone < 0 && !s.shot) s.gone = world().GetTime().GameTime() - start;
    Step();
  }

  // Must stop the test on a mismatch, because the loop below indexes the expected delays by the
  // number of projectiles seen.
  ASSERT_EQ(seen.size(), c.delays.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    // Times are only observed once a frame, so they may be off by one frame; the tiny extra
    // absorbs rounding.
    EXPECT_NEAR(seen[i].born, c.delays[i], kFrame + 1e-6) << "projectile " << i;
    if (c.lifetime < 0) {
      EXPECT_LT(seen[i].gone, 0) << "projectile " << i << " flies until it hits or leaves";
    } else {
      // Every limited lifetime ends inside the 0.8 s watched: the upgraded kind 06 fires its
      // second projectile at 0.3 s, which lasts 0.4 s and is gone at 0.7 s.
      EXPECT_NEAR(seen[i].gone - seen[i].born, c.lifetime, kFrame + 1e-6) << "projectile " << i;
    }
  }
  // Counts rounds rather than projectiles: kind 01 sends out two for one unit of ammunition, while
  // kind 02 takes none.
  EXPECT_EQ(ammo - unit.status.CurrentAmmo, c.ammoUsed);
}

INSTANTIATE_TEST_SUITE_P(
    Units, KindTest,
    ::testing::Values(KindCase{"01", false, typeid(Unit01), typeid(BulletController), {0.15, 0.45}, -1, 1},
                      KindCase{"02", false, typeid(Unit02), typeid(BulletController), {0}, 0.5, 0},
                      KindCase{"03", false, typeid(Unit03), typeid(BulletController), {0}, -1, 1},
                      KindCase{"03", true, typeid(Unit03), typeid(Bullet03Upgrade), {0}, 0.25, 1},
                      KindCase{"04", false, typeid(Unit04), typeid(Bullet04), {0}, -1, 1},
                      KindCase{"05", false, typeid(Unit05), typeid(BulletController), {0}, -1, 1},
                      KindCase{"06", false, typeid(Unit06), typeid(Bullet06), {0}, 0.4, 1},
                      KindCase{"06", true, typeid(Unit06), typeid(Bullet06), {0, 0.3}, 0.4, 1},
                      KindCase{"07", false, typeid(Unit07), typeid(BulletController), {0.1}, -1, 1},
                      KindCase{"08", false, typeid(Unit08), typeid(BulletController), {0}, 0.3, 1},
                      KindCase{"08", true, typeid(Unit08), typeid(BulletController), {0, 0.25}, 0.3, 1}));

// Kind 08 has an entry, with the same 0.25 s that its upgraded case above expects. For a kind
// without one the lookup must throw, and the message must quote the id so that the faulty data can
// be found.
TEST(TwinShotTimes, AKindWithoutTwinShotTimesIsRefusedByName) {
  EXPECT_EQ(TwinShotUnit::TimingOf("08").secondShotDelay, 0.25f);
  try {
    TwinShotUnit::TimingOf("03");
    FAIL() << "kind 03 has no twin-shot times";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("'03'"), std::string::npos) << e.what();
  }
}

// Kind 01 fires two projectiles a round and each carries the unit's damage, so the stats are
// halved on the unit: a listed damage of 20 becomes 10 and 10, the full amount only if both hit.
TEST_F(UnitField, TheTwinShooterCarriesHalfTheKindsDamage) {
  StartQuietBattle();
  const UnitController& unit = PlaceUnit("01");
  const auto stats = Master::UnitData->GetUnitDataWithUpgradeByID("01");
  ASSERT_TRUE(stats);
  EXPECT_FLOAT_EQ(unit.data.Damage, stats->Damage / 2);
}

}  // namespace
}  // namespace lh::test
