// The behaviour every enemy kind shares, on the real "Play" scene: stats for the level, walking,
// reach, strikes and their countdown, hits, freezing, death, gold and the escape at the left edge.

#include <cmath>
#include <set>
#include <string>
#include <typeinfo>

#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/enemies/Enemy01.h"
#include "battle/enemies/Enemy02.h"
#include "battle/enemies/Enemy03.h"
#include "battle/enemies/Enemy04.h"
#include "battle/enemies/Enemy05.h"
#include "battle/enemies/Enemy06.h"
#include "battle/enemies/Enemy07.h"
#include "battle/enemies/Enemy08.h"
#include "battle/enemies/Enemy09.h"
#include "battle/units/UnitController.h"
#include "core/Master.h"
#include "data/EnemyDataController.h"
#include "data/LevelDataController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/Slider.h"
#include "progress/TutorialCalls.h"
#include "tests/battle/enemies/EnemyField.h"
#include "ui/UIControllerGameplay.h"

namespace lh::test {
namespace {

/// Movement over `seconds` of walking, world units.
float Walked(const EnemyController& e, double seconds) { return e.data.MoveSpeed * 0.006f * static_cast<float>(seconds); }

// Looks the enemy up in the lane its own status names, comparing addresses. A dead enemy can be
// asked about too, as long as its body has not yet faded out and been destroyed.
bool InLane(const EnemyController& e) {
  for (Entity* c : Master::Lane->GetCharactersInLaneByTag(e.status.CurrentLane, "Enemy"))
    if (c == &e.GetEntity()) return true;
  return false;
}

// ---- Every kind: its template, its class, its stats, its walk ----

struct KindCase {
  const char* id;
  // Holding a reference is fine here, since type_info objects live until the program ends.
  const std::type_info& type;
};

class EnemyKindTest : public EnemyField, public ::testing::WithParamInterface<KindCase> {};

// Follows one enemy through three stages: what creation alone sets up, what the first step adds
// (the stats for the level), and a second of walking.
TEST_P(EnemyKindTest, TakesItsGrownStatsAndWalksLeftShowingItsOwnWalkFrames) {
  const KindCase& c = GetParam();
  EnemyController& enemy = Spawn(c.id);
  // Spawn returns the base class, but typeid on a reference to a polymorphic object gives the
  // class really created.
  EXPECT_EQ(typeid(enemy), c.type);
  EXPECT_EQ(enemy.GetEntity().Tag(), "Enemy");
  Handle<Entity> general = enemy.general;
  ASSERT_TRUE(general) << "the overlay is put on when the enemy is created";
  EXPECT_FALSE(enemy.weapon->ActiveSelf()) << "the weapon is live only during a strike";
  EXPECT_FALSE(enemy.healthBar->GetEntity().ActiveSelf()) << "no health bar at full health";
  EXPECT_FALSE(enemy.freezeEffect->GetEntity().ActiveSelf());

  game.Step();  // begins
  // Growth is counted from the first level: level 1 means no upgrade, level 4 means three.
  const int times = Master::LevelData->currentLevel - 1;
  // Expected values come from the data controller, not from numbers written here, so a rebalanced
  // enemy table does not break the test.
  const auto expected = Master::EnemyData->UpgradeEnemy(c.id, times);
  ASSERT_TRUE(expected.has_value());
  EXPECT_EQ(enemy.data.EnemyID, c.id);
  EXPECT_FLOAT_EQ(enemy.data.Health, expected->Health);
  EXPECT_FLOAT_EQ(enemy.status.CurrentHealth, expected->Health);
  EXPECT_TRUE(enemy.action.Walk);

  const float startX = enemy.GetEntity().Position().x;
  Run(1.0);
  // The distance follows Walked: a MoveSpeed of 50 gives 50 × 0.006 = 0.3 units in a second. Two
  // frames of walking are allowed as error, because the walk need not start or stop exactly with
  // the measured second.
  EXPECT_NEAR(startX - enemy.GetEntity().Position().x, Walked(enemy, 1.0), Walked(enemy, 2 * HeadlessGame::kFrame));
  const Sprite* shown = enemy.spriteRenderer->GetSprite();
  ASSERT_NE(shown, nullptr);
  // rfind with position 0 can match at the very start alone, so this is a prefix test: any frame
  // will do if it comes from this kind's own Walk folder.
  EXPECT_EQ(shown->path.rfind(std::string("Textures/Characters/Enemies/Enemy_") + c.id + "/Walk/", 0), 0u)
      << shown->path;
  // The lower an enemy stands, the higher its order: a local y of 100 gives -1090 and a y of -100
  // gives -890. The cast cuts off the fraction, so 12.7 counts as 12.
  EXPECT_EQ(enemy.spriteRenderer->sortingOrder, -990 - static_cast<int>(enemy.GetEntity().LocalPosition().y));
}

INSTANTIATE_TEST_SUITE_P(Enemies, EnemyKindTest,
                         ::testing::Values(KindCase{"01", typeid(Enemy01)}, KindCase{"02", typeid(Enemy02)},
                                           KindCase{"03", typeid(Enemy03)}, KindCase{"04", typeid(Enemy04)},
                                           KindCase{"05", typeid(Enemy05)}, KindCase{"06", typeid(Enemy06)},
                                           KindCase{"07", typeid(Enemy07)}, KindCase{"08", typeid(Enemy08)},
                                           KindCase{"09", typeid(Enemy09)}),
                         [](const auto& info) { return std::string("Enemy") + info.param.id; });

// Brackets the delay from both sides: nothing is recorded after 2.4 s, and both the record and the
// announcement are there after 2.6 s.
TEST_F(EnemyField, FirstMeetingWithAKindIsRecordedAndAnnouncedAfterTwoAndAHalfSeconds) {
  Spawn("04");
  game.Step();
  Run(2.4);
  EXPECT_FALSE(Master::EnemyData->IsEnemyUnlock("04"));
  Run(0.2);
  EXPECT_TRUE(Master::EnemyData->IsEnemyUnlock("04"));
  EXPECT_EQ(Master::UIGameplay->newEnemyID, "04") << "the battle screen announces the new kind";

  // Emptied by hand so that a second announcement would show; without this the old "04" would
  // still be there.
  Master::UIGameplay->newEnemyID.clear();
  Spawn("04");
  Run(2.6);
  EXPECT_EQ(Master::UIGameplay->newEnemyID, "") << "a kind already met is not announced again";
}

TEST_F(EnemyField, FirstMeetingStartsTheEnemyInfoTutorialOfItsOwnThatEndsByItself) {
  // Without the battle screen nothing else can start the tutorial: the enemy asks for it itself.
  world().Destroy(*Master::UIGameplay);
  // Destruction takes effect with the step; the assertions after it make sure that the screen is
  // really gone and no other tutorial is running.
  game.Step();
  ASSERT_FALSE(Master::UIGameplay.Get());
  ASSERT_FALSE(TutorialCalls::IsDoingTutorial());

  Spawn("04");
  game.Step();
  Run(2.4);
  EXPECT_FALSE(TutorialCalls::IsDoingTutorial());
  Run(0.2);
  EXPECT_TRUE(Master::EnemyData->IsEnemyUnlock("04"));
  EXPECT_TRUE(TutorialCalls::IsRunning(TutorialCalls::ViewZombieInfo));
  // The tutorial began about 0.1 s before the last check, so it is seen running at about 9.9 s and
  // over at about 10.3 s. Its length must lie between the two.
  Run(9.8);
  EXPECT_TRUE(TutorialCalls::IsRunning(TutorialCalls::ViewZombieInfo));
  Run(0.4);
  EXPECT_FALSE(TutorialCalls::IsDoingTutorial());
  // Being over is not enough: the tutorial must also be recorded as done.
  EXPECT_TRUE(TutorialCalls::IsTutorialDone(TutorialCalls::ViewZombieInfo));
}

// ---- Reach ----

struct ReachCase {
  const char* label;
  /// Unit's offset along x, in multiples of the enemy's reach (negative: in front, to its left).
  float reaches;
  // Decides three expectations at once: the reach flag, the strike and, inverted, the walk.
  bool inReach;
};

class EnemyReachTest : public EnemyField, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(EnemyReachTest, ReachesOnlyUnitsInFrontAndCloserThanItsRange) {
  const ReachCase& c = GetParam();
  EnemyController& enemy = Spawn("01");
  game.Step();
  // Range is kept in hundredths of a world unit, so 120 means 1.2 units. It is read after the step
  // because the enemy takes its stats when it begins.
  const float reach = enemy.data.Range / 100;
  PlaceUnit(enemy, c.reaches * reach, 0);
  Run(0.25);  // one walk tick and one attack tick
  EXPECT_EQ(enemy.status.IsCanAttack, c.inReach);
  EXPECT_EQ(enemy.action.Walk, !c.inReach) << "it walks exactly while nobody is within reach";
  EXPECT_EQ(enemy.action.Attack, c.inReach) << "the first strike does not wait for the countdown";
}

// The edge is tried at 0.95 and 1.2 of the reach, not at exactly 1, where float rounding could
// decide the result. The unit behind is much closer than the others, which proves that closeness
// alone does not count.
INSTANTIATE_TEST_SUITE_P(Enemies, EnemyReachTest,
                         ::testing::Values(ReachCase{"InFrontWithin", -0.7f, true},
                                           ReachCase{"InFrontAtTheEdge", -0.95f, true},
                                           ReachCase{"InFrontBeyond", -1.2f, false},
                                           ReachCase{"BehindAndClose", 0.2f, false}),
                         [](const auto& info) { return info.param.label; });

// ---- Strikes ----

struct StrikeCase {
  const char* id;
  // Checked on the weapon and again on the contact the unit receives, since the name is what the
  // struck side gets to see.
  const char* weaponName;
};

class EnemyStrikeTest : public EnemyField, public ::testing::WithParamInterface<StrikeCase> {};

// Walks through one full cycle in order: strike, live weapon, contact, idle, countdown, next
// strike. Each wait starts where the last one ended, so a step cannot be moved without changing
// what the later ones measure.
TEST_P(EnemyStrikeTest, StrikesAtOnceWithALiveWeaponThenAgainWhenTheCountdownRunsOut) {
  const StrikeCase& c = GetParam();
  EnemyController& enemy = Spawn(c.id);
  game.Step();
  ContactProbe& unit = PlaceUnit(enemy, -0.7f * enemy.data.Range / 100);
  ASSERT_TRUE(RunUntil([&] { return enemy.status.IsAttacking; }, 0.3));
  // Taken on the first frame that shows the strike, which can be slightly late; hence the two
  // frames of tolerance in the checks measured from it.
  const double struck = Now();

  // Live from 0.3 s to 0.5 s into the strike, and it reaches a unit within the enemy's reach.
  ASSERT_TRUE(RunUntil([&] { return enemy.weapon->ActiveSelf(); }, 0.4));
  EXPECT_NEAR(Now() - struck, 0.3, 2 * HeadlessGame::kFrame);
  EXPECT_EQ(enemy.weapon->Name(), c.weaponName);
  ASSERT_TRUE(RunUntil([&] { return !enemy.weapon->ActiveSelf(); }, 0.3));
  EXPECT_NEAR(Now() - struck, 0.5, 2 * HeadlessGame::kFrame);
  // Read once the weapon is off again, so that the list holds whatever the whole live period
  // brought. Staying in contact for 0.2 s must not count as several hits.
  const auto hits = unit.WeaponTouches();
  ASSERT_EQ(hits.size(), 1u) << "one contact per strike";
  EXPECT_EQ(hits[0].name, c.weaponName);

  ASSERT_TRUE(RunUntil([&] { return enemy.action.Idle; }, 1.5)) << "back to idle when the swing ends";
  EXPECT_FALSE(enemy.status.IsAttacking);
  EXPECT_FALSE(enemy.action.Walk) << "it stays while the unit is within reach";

  // The countdown starts at 7 − 0.1 × AttackSpeed and loses 15 × frame time per 0.2 s tick.
  const float countdown = 7 - 0.1f * enemy.data.AttackSpeed;
  // Rounded up because the strike waits for the tick that uses up the remainder. For an
  // AttackSpeed of 10 and a frame of, say, 1/60 s, the countdown is 6, a tick takes 0.25, and 24
  // ticks make 4.8 s.
  const double ticks = std::ceil(countdown / (15 * HeadlessGame::kFrame));
  ASSERT_TRUE(RunUntil([&] { return enemy.status.IsAttacking; }, ticks * 0.2 + 1));
  // Measured from the start of the last strike, not from its end, so the swing is part of the
  // wait. One tick of tolerance covers where in the tick rhythm the countdown was set.
  EXPECT_NEAR(Now() - struck, ticks * 0.2, 0.2 + 2 * HeadlessGame::kFrame);
}

INSTANTIATE_TEST_SUITE_P(Enemies, EnemyStrikeTest,
                         ::testing::Values(StrikeCase{"01", "Weapon"}, StrikeCase{"02", "Weapon"},
                                           StrikeCase{"03", "Weapon"}, StrikeCase{"04", "Weapon"},
                                           StrikeCase{"07", "Weapon"}, StrikeCase{"08", "WeaponEnemyFreeze"}),
                         [](const auto& info) { return std::string("Enemy") + info.param.id; });

// A real defender on its build position, struck by a real enemy.
struct DefenderCase {
  const char* id;
  // Whether the hit must also freeze the unit; the ordinary weapon has to leave it unfrozen.
  bool freezes;
};

class EnemyStrikesDefenderTest : public EnemyField, public ::testing::WithParamInterface<DefenderCase> {};

// Uses a real unit in place of the probe, so the contact has to go all the way to lost health and
// the frozen state.
TEST_P(EnemyStrikesDefenderTest, TheStruckUnitLosesTheEnemysDamageAndAFreezingWeaponFreezesIt) {
  const DefenderCase& c = GetParam();
  Entity* position = lanes().listUnitAtPosition.front().position.Get();
  ASSERT_NE(position, nullptr);
  Entity* body = world().Instantiate(*Master::GetUnitTemplateByID("01"), gameplay().unitsRoot.Get());
  body->SetPosition(position->Position());
  // The unit has to begin before it is registered and switched on below.
  game.Step();
  UnitController& unit = *body->GetComponent<UnitController>();
  // Build position, lane list and the unit's own status must name the same place, so the three are
  // set together before the unit becomes active.
  lanes().SetUnitAtPosition(position, body);
  lanes().SetCharacterAtLane(body, kLane);
  unit.status.CurrentLane = kLane;
  unit.SetActive(true);

  EnemyController& enemy = Spawn(c.id);
  game.Step();
  // Enemies face left, so the enemy is put to the right of the unit, at 0.7 of its reach. Its own
  // y is kept, which leaves it on the height it was spawned at.
  enemy.GetEntity().SetPosition({body->Position().x + 0.7f * enemy.data.Range / 100, enemy.GetEntity().Position().y});
  const float health = unit.status.CurrentHealth;
  ASSERT_TRUE(RunUntil([&] { return enemy.weapon->ActiveSelf(); }, 0.6));
  // The limit matches the 0.2 s for which a weapon is live, so the damage must come from this
  // strike and not from a later one.
  ASSERT_TRUE(RunUntil([&] { return unit.status.CurrentHealth < health; }, 0.2)) << "the weapon reaches the unit";
  EXPECT_FLOAT_EQ(health - unit.status.CurrentHealth, enemy.data.Damage);
  EXPECT_EQ(unit.status.IsFreezing, c.freezes);
}

INSTANTIATE_TEST_SUITE_P(Enemies, EnemyStrikesDefenderTest,
                         ::testing::Values(DefenderCase{"01", false}, DefenderCase{"08", true}),
                         [](const auto& info) { return std::string("Enemy") + info.param.id; });

struct CountdownCase {
  float attackSpeed;
  float countdown;
};

class EnemyCountdownTest : public EnemyField, public ::testing::WithParamInterface<CountdownCase> {};

// The speed is overwritten after the first step, since beginning would replace it with the stats
// for the level, and SetTimeToAttack is then called directly to work out the countdown anew.
TEST_P(EnemyCountdownTest, StartsAtSevenLessATenthOfAttackSpeedWithAFloorForNothingLeft) {
  EnemyController& enemy = Spawn("01");
  game.Step();
  enemy.data.AttackSpeed = GetParam().attackSpeed;
  enemy.SetTimeToAttack();
  EXPECT_FLOAT_EQ(enemy.timeToAttack, GetParam().countdown);
}

// At 65 the formula still gives 7 - 6.5 = 0.5. At 70 it gives 0 and at 80 it gives -1, and both
// become 0.2, so a very fast enemy still has a pause between strikes.
INSTANTIATE_TEST_SUITE_P(Enemies, EnemyCountdownTest,
                         ::testing::Values(CountdownCase{10, 6.0f}, CountdownCase{65, 0.5f},
                                           CountdownCase{70, 0.2f}, CountdownCase{80, 0.2f}));

// ---- Hits ----

struct HitCase {
  float damage;
  bool isCrit;
  // Health expected to go, which is twice the damage for a critical hit: 10 becomes 20.
  float lost;
  bool marker;
};

class EnemyHitTest : public EnemyField, public ::testing::WithParamInterface<HitCase> {};

TEST_P(EnemyHitTest, LosesTheDamageTwiceOverOnACriticalHitWithItsMarker) {
  const HitCase& c = GetParam();
  EnemyController& enemy = Spawn("01");
  game.Step();
  const float before = enemy.status.CurrentHealth;
  // Counted before the hit, so that the later comparison shows the marker as the one child added,
  // and none for a plain hit.
  const size_t children = enemy.GetEntity().ChildCount();
  enemy.GetHit(c.damage, c.isCrit);
  EXPECT_FLOAT_EQ(before - enemy.status.CurrentHealth, c.lost);
  EXPECT_EQ(Master::GetChildByName(&enemy.GetEntity(), "Critical") != nullptr, c.marker);
  EXPECT_EQ(enemy.GetEntity().ChildCount(), children + (c.marker ? 1 : 0));

  // The bar slides down toward the share left and shows below full health.
  Run(0.5);
  EXPECT_TRUE(enemy.healthBar->GetEntity().ActiveSelf());
  // After half a second the slide must have arrived. With 100 health, for example, a loss of 20
  // leaves the bar at 0.8.
  EXPECT_NEAR(enemy.healthBar->Value(), enemy.status.CurrentHealth / enemy.data.Health, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Enemies, EnemyHitTest,
                         ::testing::Values(HitCase{10, false, 10, false}, HitCase{10, true, 20, true}));

// The message carries just the damage and has no room for a critical flag, so the loss must equal
// the number sent.
TEST_F(EnemyField, GetHitMessageIsAPlainHit) {
  EnemyController& enemy = Spawn("01");
  game.Step();
  const float before = enemy.status.CurrentHealth;
  enemy.GetEntity().SendMessage("GetHit", 7.0f);
  EXPECT_FLOAT_EQ(before - enemy.status.CurrentHealth, 7.0f);
}

// ---- Freezing ----

TEST_F(EnemyField, FreezeStopsItsWalkAndAnimationUntilItsTimeIsOverAndItCanDieFrozen) {
  EnemyController& enemy = Spawn("01");
  EnemyController& victim = Spawn("02", 300);
  game.Step();
  enemy.GetEntity().SendMessage("GetFreeze", 1.0f);
  // Five seconds outlast the whole test, so this enemy is certain to be frozen when it is killed.
  victim.GetEntity().SendMessage("GetFreeze", 5.0f);
  EXPECT_TRUE(enemy.status.IsFreezing);
  EXPECT_TRUE(enemy.freezeEffect->GetEntity().ActiveSelf()) << "the ice is shown";

  const Vec2 at = enemy.GetEntity().Position();
  Run(0.8);
  // Exact equality is right here: a frozen enemy's position must not be written at all, not even
  // by a tiny step.
  EXPECT_EQ(enemy.GetEntity().Position(), at) << "a frozen enemy does not move";
  EXPECT_EQ(enemy.animator->speed, 0.0f);

  // Killed while frozen: the next health tick (every 0.02 s) finds it.
  victim.GetHit(victim.status.CurrentHealth, false);
  Run(0.05);
  EXPECT_TRUE(victim.action.Dead);
  EXPECT_TRUE(victim.stopAllAction);

  // Brings the total to 0.8 + 0.05 + 0.35 = 1.2 s, safely past the one-second freeze and long
  // enough for some steps to the left.
  Run(0.35);
  EXPECT_FALSE(enemy.status.IsFreezing);
  EXPECT_FALSE(enemy.freezeEffect->GetEntity().ActiveSelf());
  EXPECT_EQ(enemy.animator->speed, 0.8f) << "walking again";
  EXPECT_LT(enemy.GetEntity().Position().x, at.x);
}

TEST_F(EnemyField, FreezeIceSetsInOverSixTenthsOfASecond) {
  EnemyController& enemy = Spawn("01");
  game.Step();
  // Two seconds keep the freeze going past the last check at 0.85 s, so the full ice is seen
  // before it is taken away.
  enemy.GetEntity().SendMessage("GetFreeze", 2.0f);
  EXPECT_EQ(enemy.freezeEffect->FillAmount(), 0.0f);
  Run(0.25);
  EXPECT_GT(enemy.freezeEffect->FillAmount(), 0.0f);
  EXPECT_LT(enemy.freezeEffect->FillAmount(), 1.0f);
  Run(0.6);
  // The fill must end at exactly 1 and not overshoot when the last frame passes the end of the 0.6
  // s.
  EXPECT_EQ(enemy.freezeEffect->FillAmount(), 1.0f);
}

// ---- Death and escape ----

TEST_F(EnemyField, DeathDropsGoldCountsTheKillLeavesTheLaneAndFadesOut) {
  EnemyController& enemy = Spawn("01");
  game.Step();
  // A table with a single entry takes chance out of the drop: it has to be three coins.
  enemy.data.CoinDrop = "3";
  const int kills = KillsCounted();
  Run(0.25);  // the health tick runs from 0.2 s on
  // Five more than needed, so health falls below zero and death must not depend on hitting zero
  // exactly.
  enemy.GetHit(enemy.status.CurrentHealth + 5, false);
  Run(0.05);
  EXPECT_TRUE(enemy.action.Dead);
  EXPECT_FALSE(enemy.general->ActiveSelf());
  EXPECT_EQ(enemy.GetEntity().GetComponent<BoxCollider>(), nullptr) << "no more contacts";
  EXPECT_EQ(GoldDropCount(), 3);
  EXPECT_EQ(KillsCounted(), kills + 1);
  EXPECT_FALSE(InLane(enemy));

  // Handles are taken while the enemy still exists, because the reference must not be used once
  // the body has been destroyed.
  Handle<Entity> body = &enemy.GetEntity();
  Handle<SpriteRenderer> sprite = enemy.spriteRenderer;
  // A corpse can still be hit while it fades; this must not start a second death with another
  // kill.
  enemy.GetHit(100, false);
  Run(0.05);
  EXPECT_EQ(KillsCounted(), kills + 1) << "it dies once";
  ASSERT_TRUE(RunUntil([&] { return sprite->color.a < 1; }, 1.5)) << "the fade begins after the death animation";
  ASSERT_TRUE(RunUntil([&] { return !body; }, 1.2)) << "gone once faded out";
}

TEST_F(EnemyField, EscapeAtTheLeftEdgeRaisesTheCounterWithoutGoldOrKill) {
  EnemyController& enemy = Spawn("01");
  game.Step();
  Handle<Entity> body = &enemy.GetEntity();
  const int kills = KillsCounted();
  const int escaped = gameplay().zombiesEscaped;
  Entity* left = gameplay().outOfScreenPos[GameplayController::Left].Get();
  ASSERT_NE(left, nullptr);
  // Puts the enemy straight onto the edge marker, which spares the test the long walk across the
  // field.
  enemy.GetEntity().SetPosition(left->Position());
  ASSERT_TRUE(RunUntil([&] { return !body; }, 0.1)) << "gone at once";
  EXPECT_EQ(gameplay().zombiesEscaped, escaped + 1);
  // Gold and kills tell an escape from a death, since in both cases the enemy disappears.
  EXPECT_EQ(GoldDropCount(), 0);
  EXPECT_EQ(KillsCounted(), kills);
}

struct DropCase {
  // Comma-separated coin counts, one of which is picked at each death; repeating an entry makes it
  // likelier.
  const char* table;
  std::set<int> counts;  ///< what one death may drop
  bool allSeen;          ///< every count turns up over the deaths
};

class EnemyDropTest : public EnemyField, public ::testing::WithParamInterface<DropCase> {};

TEST_P(EnemyDropTest, DropsOneEntryOfItsTablePickedEvenly) {
  const DropCase& c = GetParam();
  EnemyController& enemy = Spawn("01");
  game.Step();
  enemy.data.CoinDrop = c.table;
  std::set<int> seen;
  // Forty picks make a missed entry very unlikely: the single 5 among four entries stays away with
  // a chance of 0.75 to the 40th power, about 1 in 100,000.
  for (int death = 0; death < 40; ++death) {
    const int before = GoldDropCount();
    // Called directly, so the enemy does not die and the same one can serve for all forty drops.
    // Coins pile up meanwhile, which is why each drop is measured as a difference.
    enemy.DropGoldController();
    const int dropped = GoldDropCount() - before;
    EXPECT_TRUE(c.counts.count(dropped)) << c.table << " dropped " << dropped;
    seen.insert(dropped);
  }
  if (c.allSeen) {
    EXPECT_EQ(seen, c.counts);
  }
}

// Besides plain tables, the cases fix two rules of reading: a space after the comma is accepted,
// and a negative entry drops nothing.
INSTANTIATE_TEST_SUITE_P(Enemies, EnemyDropTest,
                         ::testing::Values(DropCase{"0,0,0,5", {0, 5}, true}, DropCase{"2", {2}, true},
                                           DropCase{"0", {0}, true}, DropCase{"1, 2", {1, 2}, true},
                                           DropCase{"-3", {0}, true}));

// The pick is random, so a call may meet the valid "1" and pass. The loop tries until the bad
// entry comes up; missing it twenty times in a row has a chance of about one in a million.
TEST_F(EnemyField, DropTableEntryThatIsNoWholeNumberIsAContentError) {
  EnemyController& enemy = Spawn("01");
  game.Step();
  enemy.data.CoinDrop = "1,two";
  bool thrown = false;
  for (int death = 0; death < 20 && !thrown; ++death) {
    try {
      enemy.DropGoldController();
    } catch (const DataError& e) {
      thrown = true;
      // The error has to name the field, so that whoever edits the table can find the faulty
      // column.
      EXPECT_EQ(e.Field(), "CoinDrop");
    }
  }
  EXPECT_TRUE(thrown);
}

}  // namespace
}  // namespace lh::test
