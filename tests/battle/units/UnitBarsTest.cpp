// What a unit shows over its head once it has stood still for a while: the health and shot bars, the
// upgrade alert and the price colour must still follow every later change of health, shots, gold
// and touch, and the upgrade bar's charging sound must still start and stop with the bar.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/GameplayController.h"
#include "battle/units/UnitController.h"
#include "core/Master.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "tests/battle/units/UnitField.h"

namespace lh::test {
namespace {

/// Seconds after which every bar has slid to what it stands for.
constexpr double kSettle = 2.0;

Vec2 OnUnit(const UnitController& unit) { return unit.GetEntity().Position() + Vec2{0, 15.0f / 360}; }

class UnitParts : public UnitField {
 protected:
  void SetUp() override {
    StartQuietBattle();
    Master::isGameStart = false;  // no income: the gold is what the test says
  }
  /// A placed unit that has stood still long enough for all its ticks to find nothing to do.
  UnitController& RestingUnit() {
    UnitController& unit = PlaceUnit("01");
    RunFor(kSettle);
    EXPECT_FALSE(unit.healthShootBar->ActiveSelf());
    EXPECT_EQ(unit.healthBar->Value(), 1.0f);
    return unit;
  }
};

// ---- One change after the unit stood still, and what it shows a while later ----

struct Change {
  std::string name;
  /// Done to the resting unit; may run frames.
  std::function<void(UnitParts&, UnitController&)> act;
  bool barsShown;
  float health;  ///< the health bar's value
  float shots;   ///< the shot bar's value
  bool upgradeOffered;
  bool priceAffordable;
};

class UnitPartsAfterRest : public UnitParts, public ::testing::WithParamInterface<Change> {
 public:
  void Do(UnitController& unit) { GetParam().act(*this, unit); }
  using UnitField::Press;
  using UnitField::Release;
  using UnitField::RunFor;
};

TEST_P(UnitPartsAfterRest, FollowTheChange) {
  const Change& change = GetParam();
  UnitController& unit = RestingUnit();
  Do(unit);
  RunFor(kSettle);
  EXPECT_EQ(unit.healthShootBar->ActiveSelf(), change.barsShown);
  EXPECT_FLOAT_EQ(unit.healthBar->Value(), change.health);
  EXPECT_FLOAT_EQ(unit.shootBar->Value(), change.shots);
  EXPECT_EQ(unit.upgradeAlert->ActiveSelf(), change.upgradeOffered);
  const Color price = unit.priceUpgrade->color;
  const Color expected = change.priceAffordable ? UnitController::kPriceAffordable : UnitController::kPriceTooDear;
  EXPECT_EQ(price.r, expected.r);
  EXPECT_EQ(price.g, expected.g);
}

void Hurt(UnitController& unit, float share) { unit.status.CurrentHealth = unit.data.Health * share; }
void ShotsTowardsUpgrade(UnitController& unit, int shots) { unit.status.CurrentShoot = shots; }
int Gold(int gold) { return Master::Gameplay->gold = gold; }

INSTANTIATE_TEST_SUITE_P(
    Units, UnitPartsAfterRest,
    ::testing::Values(
        Change{"NothingHappens", [](UnitParts&, UnitController&) {}, false, 1, 0, false, true},
        Change{"Hurt", [](UnitParts&, UnitController& u) { Hurt(u, 0.5f); }, true, 0.5f, 0, false, true},
        Change{"HurtThenHealed",
               [](UnitParts& t, UnitController& u) {
                 Hurt(u, 0.25f);
                 static_cast<UnitPartsAfterRest&>(t).RunFor(kSettle);
                 Hurt(u, 1);
               },
               false, 1, 0, false, true},
        Change{"HurtTwice",
               [](UnitParts& t, UnitController& u) {
                 Hurt(u, 0.75f);
                 static_cast<UnitPartsAfterRest&>(t).RunFor(kSettle);
                 Hurt(u, 0.5f);
               },
               true, 0.5f, 0, false, true},
        Change{"EnoughShotsForTheUpgrade",
               [](UnitParts&, UnitController& u) { ShotsTowardsUpgrade(u, u.data.NumberOfShootToUpgrade); }, false, 1, 1,
               true, true},
        Change{"GoldShort", [](UnitParts&, UnitController& u) { Gold(u.UpgradePrice() - 1); }, false, 1, 0, false, false},
        Change{"GoldShortThenEnough",
               [](UnitParts& t, UnitController& u) {
                 Gold(u.UpgradePrice() - 1);
                 static_cast<UnitPartsAfterRest&>(t).RunFor(kSettle);
                 Gold(u.UpgradePrice());
               },
               false, 1, 0, false, true},
        Change{"HeldAndLetGoAtFullHealth",
               [](UnitParts& t, UnitController& u) {
                 auto& test = static_cast<UnitPartsAfterRest&>(t);
                 test.Press(OnUnit(u));
                 test.RunFor(0.2);
                 EXPECT_TRUE(u.healthShootBar->ActiveSelf()) << "holding a unit shows its bars";
                 test.Release();
               },
               false, 1, 0, false, true},
        Change{"HurtThenHeldAndLetGo",
               [](UnitParts& t, UnitController& u) {
                 auto& test = static_cast<UnitPartsAfterRest&>(t);
                 Hurt(u, 0.5f);
                 test.RunFor(kSettle);
                 test.Press(OnUnit(u));
                 test.RunFor(0.2);
                 test.Release();
               },
               true, 0.5f, 0, false, true},
        Change{"HeldWhileHurtThenHealedAndLetGo",
               [](UnitParts& t, UnitController& u) {
                 auto& test = static_cast<UnitPartsAfterRest&>(t);
                 test.Press(OnUnit(u));
                 test.RunFor(0.2);
                 Hurt(u, 0.5f);
                 test.RunFor(kSettle);
                 Hurt(u, 1);
                 test.RunFor(0.2);
                 test.Release();
               },
               false, 1, 0, false, true}),
    [](const auto& info) { return info.param.name; });

// The shot bar's share depends on the kind; one shot and then another after the bar settled.
TEST_F(UnitParts, TheShotBarClimbsAfterRestingAndSettlesAtItsShare) {
  UnitController& unit = RestingUnit();
  unit.status.CurrentShoot = 1;
  RunFor(kSettle);
  const float share = 1.0f / static_cast<float>(unit.data.NumberOfShootToUpgrade);
  EXPECT_FLOAT_EQ(unit.shootBar->Value(), share);
  unit.status.CurrentShoot = 2;
  RunFor(kSettle);
  EXPECT_FLOAT_EQ(unit.shootBar->Value(), 2 * share) << "a second shot after the bar settled moves it again";
}

// The bar stays shown while the held unit is frozen: only the unit itself can silence the charge then.
TEST_F(UnitParts, TheChargingSoundPlaysOnlyWhileTheBarFills) {
  UnitController& unit = RestingUnit();
  unit.status.CurrentShoot = unit.data.NumberOfShootToUpgrade;
  Master::Gameplay->gold = 10 * unit.UpgradePrice();
  RunFor(0.3);
  AudioSource& charge = *unit.upgradeSound;
  EXPECT_FALSE(charge.IsPlaying());
  Press(OnUnit(unit));
  ASSERT_TRUE(RunUntil([&] { return unit.upgradeBar->Value() > 0.1f; }, 1.5));
  EXPECT_TRUE(charge.IsPlaying());
  for (int freeze = 0; freeze < 2; ++freeze) {
    unit.GetFreeze(0.5f);
    RunFor(0.2);
    EXPECT_TRUE(unit.upgradeBar->GetEntity().ActiveSelf()) << "freeze " << freeze;
    EXPECT_FALSE(charge.IsPlaying()) << "a frozen unit's bar waits in silence, freeze " << freeze;
    RunFor(0.4);
    EXPECT_TRUE(charge.IsPlaying()) << "the ice is gone and the bar fills again, freeze " << freeze;
  }
  ASSERT_TRUE(RunUntil([&] { return unit.status.IsUpgraded; }, 3));
  EXPECT_FALSE(charge.IsPlaying()) << "the upgrade is bought: the charge ends";
  Release();
}

}  // namespace
}  // namespace lh::test
