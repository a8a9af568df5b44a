// The five stores in a running game: lookups, growth formulas, prices, the progress they keep in the
// protected preferences, and the authoring writer. Tables with hand-checkable values are written
// into a private copy of the resources.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/Master.h"
#include "data/EnemyDataController.h"
#include "data/LevelDataController.h"
#include "data/QuestDataController.h"
#include "data/SkillDataController.h"
#include "data/TableFile.h"
#include "data/UnitDataController.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesSystem.h"
#include "progress/StatsController.h"
#include "progress/UpgradeShop.h"
#include "tests/data/ResourceCopy.h"
#include "tests/support/HeadlessGame.h"
#include "ui/panels/NewUnitUnlockDialog.h"

namespace lh::test {
namespace {

using Enemies = EnemyDataController::EnemyDataCollection;
using Units = UnitDataController::UnitDataCollection;
using Quests = QuestDataController::QuestDataCollection;

/// The shipped resources, as far as the game's check accepts them.
const std::filesystem::path& Shipped() { return ResourceCopy::Shared().Path(); }

// The store behind the progress values. Tests write to it directly to plant values that the
// controllers would not set themselves, and then have the controllers load again.
ProtectedPrefStore& Protected(HeadlessGame& g) { return g.GetWorld().GetSystem<PreferencesSystem>()->Prefs().Protected(); }

// The table type supplies both its path and its root tag, so a fixture table lands exactly where
// the store of that type reads it.
template <class T>
void WriteTable(const ResourceCopy& copy, const T& table) {
  copy.Write(T::kResourcePath, WriteXmlTable(table, T::kRoot));
}

// The name, ability and coin drop are the same for each kind apart from the id. The growth test
// relies on these texts to see which of them survive in the grown copy.
EnemyDataController::EnemyData Enemy(std::string id, float health, float damage, float moveSpeed, float attackSpeed,
                                     float range) {
  return {.Health = health, .Damage = damage, .MoveSpeed = moveSpeed, .AttackSpeed = attackSpeed, .Range = range,
          .EnemyID = id, .EnemyName = "Kind " + id, .Ability = "bites", .CoinDrop = "0,1"};
}

/// A game on a copy of the resources whose enemy, unit and quest tables hold round numbers.
class FixtureGame {
 public:
  // The tables must be in the copy before the game is built and started, because the stores read
  // them from there. A dataDir lets a caller choose the folder for saved data.
  explicit FixtureGame(std::filesystem::path dataDir = {}) {
    Enemies enemies;
    // The odd values are there for rounding to one decimal: 12.34 is a plain case, while 0.25 and
    // 0.75 lie exactly halfway and are exact in binary.
    enemies.ListEnemiesData = {Enemy("01", 100, 5, 10, 20, 20), Enemy("02", 12.34f, 12, 0.25f, 0.75f, 40),
                               Enemy("03", 0.25f, 7, 10, 10, 30)};
    WriteTable(copy, enemies);
    Units units;
    // Kinds differ only in id and unlock level. Two share level 5 and none has 6, which the unlock
    // test needs for a list of two and for an empty answer.
    auto unit = [](std::string id, int unlock) {
      return UnitDataController::UnitData{id, "Unit " + id, 100, 10, 30, 100, 5, -1, 20, 50, 4, unlock};
    };
    units.ListUnitsData = {unit("01", 1), unit("02", 5), unit("03", 5), unit("04", 9)};
    WriteTable(copy, units);
    Quests quests;
    auto quest = [](std::string id, int value) {
      return QuestDataController::QuestData{id, "Quest " + id, {value, 20}, {10, 4, 15}, 0, 0};
    };
    quests.ListQuestData = {quest("01", 50), quest("02", 3), quest("06", 10)};
    WriteTable(copy, quests);
    game = std::make_unique<HeadlessGame>(1, copy.Path(), dataDir);
    game->Start("Menu");
  }

  // Declared before the game, so it is destroyed after it and the folder object outlives the game
  // that reads from it.
  ResourceCopy copy;
  // Held by pointer because the game can be created only after the constructor has written the
  // tables.
  std::unique_ptr<HeadlessGame> game;
};

// ---- levels

TEST(LevelData, FreshInstallPlaysOnlyLevelOne) {
  HeadlessGame g(1, Shipped());
  g.Start("Menu");
  LevelDataController& levels = *Master::LevelData;
  EXPECT_EQ(levels.lastLevel, 0);
  EXPECT_EQ(levels.currentLevel, 1);
  EXPECT_EQ(levels.totalLevel, 45);
  // The playable levels reach one past the last level won: with lastLevel 0 that is level 1 and no
  // further.
  EXPECT_TRUE(levels.IsLevelPlayable(1));
  EXPECT_FALSE(levels.IsLevelPlayable(2));
  EXPECT_EQ(levels.GetTotalStarAtLevelsGot(), 0);
}

// Level before has been won already, then level won is reported; after is the lastLevel that must
// remain.
struct LastLevelCase {
  const char* name;
  int before;
  int won;
  int after;
  int questProgress;  ///< quest "02" afterwards
};
// Lets GoogleTest show the case name in a failure; the other PrintTo overloads in these tests do
// the same for their structs.
void PrintTo(const LastLevelCase& c, std::ostream* out) { *out << c.name; }


class LastLevelTest : public ::testing::TestWithParam<LastLevelCase> {};

TEST_P(LastLevelTest, RisesOnlyAndReportsTheRiseToTheLevelQuest) {
  const LastLevelCase& c = GetParam();
  HeadlessGame g(1, Shipped());
  g.Start("Menu");
  LevelDataController& levels = *Master::LevelData;
  levels.SetLastLevel(c.before);
  // The setup call above is itself a rise and reports to the quest, so the progress is cleared
  // here. Whatever it holds afterwards comes from the second call alone.
  Master::QuestData->SetProgressValue("02", 0);
  levels.SetLastLevel(c.won);
  EXPECT_EQ(levels.lastLevel, c.after);
  EXPECT_EQ(Protected(g).GetInt("LastLevel"), c.after);
  // The quest receives the level reached, not the size of the rise: going from 7 to 8 gives 8, and
  // a replay leaves the 0 set above.
  EXPECT_EQ(Master::QuestData->GetCurrentProgressValue("02"), c.questProgress);
}

INSTANTIATE_TEST_SUITE_P(LevelData, LastLevelTest,
                         ::testing::Values(LastLevelCase{"ReplayOfAnEarlierLevel", 7, 5, 7, 0},
                                           LastLevelCase{"SameLevelAgain", 7, 7, 7, 0},
                                           LastLevelCase{"NextLevel", 7, 8, 8, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelData, StarsReplaceEvenWhenFewerAndSumOverWonLevels) {
  // Declared outside the block so that the folder outlives the first game and the second one finds
  // the progress in it.
  TempFolder data;
  {
    HeadlessGame g(1, Shipped(), data.Path());
    g.Start("Menu");
    LevelDataController& levels = *Master::LevelData;
    levels.SetStarAtLevel(1, 3);
    levels.SetStarAtLevel(1, 1);
    levels.SetStarAtLevel(2, 2);
    levels.SetStarAtLevel(3, 3);  // not yet counted: beyond the last level won
    levels.SetLastLevel(2);
    EXPECT_EQ(levels.GetStarAtLevel(1), 1);
    // Level 1 counts its replaced value 1 and level 2 counts 2. The three stars of level 3 are
    // stored but lie beyond lastLevel 2, so the sum is 3 and not 6.
    EXPECT_EQ(levels.GetTotalStarAtLevelsGot(), 3);
  }
  HeadlessGame again(1, Shipped(), data.Path());
  again.Start("Menu");
  EXPECT_EQ(Master::LevelData->lastLevel, 2);
  EXPECT_EQ(Master::QuestData->GetCurrentProgressValue("06"), 3) << "the star quest is set when the store starts";
}

TEST(LevelData, LevelIndexFollowsTheListWhateverTheFileSays) {
  ResourceCopy copy;
  std::string text = copy.Read("Data/Levels/LevelData");
  // Every index of the file becomes 99.
  for (size_t at = text.find("<LevelIndex>"); at != std::string::npos; at = text.find("<LevelIndex>", at + 1)) {
    // The replaced span runs from the opening tag up to the closing one, so the old digits go
    // whatever their number. The new text starts with the same tag, and the search from at + 1
    // keeps the loop from finding it again.
    const size_t end = text.find("</LevelIndex>", at);
    text.replace(at, end - at, "<LevelIndex>99");
  }
  copy.Write("Data/Levels/LevelData", text);
  HeadlessGame g(1, copy.Path());
  g.Start("Menu");
  const LevelDataController& levels = *Master::LevelData;
  // The lookup counts from 1, so these are the first, the second and the last of the 45 levels.
  // Had the index been taken from the file, each would read 99.
  for (int n : {1, 2, 45}) EXPECT_EQ(levels.GetLevelDataByIndex(n).LevelIndex, n);
}

// One value planted under a preference key, and what the level store must make of it after a
// restart.
struct StoredLevelCase {
  const char* name;
  const char* key;
  int stored;
  int lastLevel;  ///< read back
  int starsAtLevel1;
};
void PrintTo(const StoredLevelCase& c, std::ostream* out) { *out << c.name; }

class StoredLevelTest : public ::testing::TestWithParam<StoredLevelCase> {};

// A value the game never wrote keeps as much of the progress as it can: the nearest end of its
// range, with one warning that names the key but not the value.
TEST_P(StoredLevelTest, OutOfRangeReadsAsTheNearestEndOfItsRange) {
  const StoredLevelCase& c = GetParam();
  TempFolder data;
  {
    HeadlessGame g(1, Shipped(), data.Path());
    g.Start("Menu");
    // Goes past the level store, which would otherwise be the one to write the key, so the stored
    // value itself is out of range.
    Protected(g).SetInt(c.key, c.stored);
    g.GetWorld().GetSystem<PreferencesSystem>()->Prefs().Save();
  }
  // Starts after the first game has ended, so only warnings from the game that reads the value
  // back are examined.
  LogCapture log;
  HeadlessGame g(1, Shipped(), data.Path());
  g.Start("Menu");
  const LevelDataController& levels = *Master::LevelData;
  EXPECT_EQ(levels.lastLevel, c.lastLevel);
  EXPECT_EQ(levels.GetStarAtLevel(1), c.starsAtLevel1);
  int warnings = 0;
  for (const std::string& line : log.Warnings()) {
    // The key is matched with its quotes, so a longer key that merely contains this one does not
    // count.
    if (line.find(std::string("'") + c.key + "'") == std::string::npos) continue;
    ++warnings;
    // Searches the whole line, so a new case needs a stored value whose digits do not occur in its
    // key or elsewhere in the warning. A stored 1 under StarAtLevel_1 would fail here for that
    // reason.
    EXPECT_EQ(line.find(std::to_string(c.stored)), std::string::npos) << "stored values are not logged: " << line;
  }
  EXPECT_GE(warnings, 1);
}

// The table has 45 levels, so 46 reads as 45. Stars range from 0 to 3, so 7 reads as 3. Both
// negative values read as 0, and the key that a case leaves alone keeps its fresh value of 0.
INSTANTIATE_TEST_SUITE_P(LevelData, StoredLevelTest,
                         ::testing::Values(StoredLevelCase{"LevelAboveTheTable", "LastLevel", 46, 45, 0},
                                           StoredLevelCase{"LevelBelowZero", "LastLevel", -4, 0, 0},
                                           StoredLevelCase{"MoreThanThreeStars", "StarAtLevel_1", 7, 0, 3},
                                           StoredLevelCase{"StarsBelowZero", "StarAtLevel_1", -2, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- enemies

enum class Stat { Health, Damage, MoveSpeed, AttackSpeed, Range };

struct EnemyGrowthCase {
  const char* name;
  const char* id;
  int level;  ///< the level being played
  Stat stat;
  float expected;
};
void PrintTo(const EnemyGrowthCase& c, std::ostream* out) { *out << c.name; }


class EnemyGrowthTest : public ::testing::TestWithParam<EnemyGrowthCase> {
 protected:
  // One game serves the whole suite, so state carries over from case to case; each test has to set
  // the level it plays.
  static void SetUpTestSuite() { fixture = new FixtureGame(); }
  static void TearDownTestSuite() {
    delete fixture;
    fixture = nullptr;
  }
  static FixtureGame* fixture;
};
// A static data member that is not inline needs this definition outside the class. It stays null
// until SetUpTestSuite runs.
FixtureGame* EnemyGrowthTest::fixture = nullptr;

TEST_P(EnemyGrowthTest, GrowsPerLevelAboveTheFirstThenRounds) {
  const EnemyGrowthCase& c = GetParam();
  Master::LevelData->currentLevel = c.level;
  const auto grown = Master::EnemyData->GetEnemyDataWithUpgradeByID(c.id);
  ASSERT_TRUE(grown);
  // The order must match the enumerators of Stat, because the enumerator is used as the index just
  // below.
  const float values[] = {grown->Health, grown->Damage, grown->MoveSpeed, grown->AttackSpeed, grown->Range};
  EXPECT_FLOAT_EQ(values[static_cast<int>(c.stat)], c.expected);
  EXPECT_EQ(grown->CoinDrop, "0,1");
  EXPECT_EQ(grown->EnemyName, std::string("Kind ") + c.id);
  EXPECT_EQ(grown->Ability, "") << "battle code never reads the ability";
}

INSTANTIATE_TEST_SUITE_P(
    EnemyData, EnemyGrowthTest,
    ::testing::Values(EnemyGrowthCase{"HealthAtLevelThree", "01", 3, Stat::Health, 110.2f},
                      EnemyGrowthCase{"LevelOneOnlyRounds", "02", 1, Stat::Health, 12.3f},
                      EnemyGrowthCase{"HalfGoesToEvenDown", "03", 1, Stat::Health, 0.2f},
                      EnemyGrowthCase{"HalfGoesToEvenUp", "02", 1, Stat::AttackSpeed, 0.8f},
                      EnemyGrowthCase{"DamageAtOnePointFivePercent", "01", 3, Stat::Damage, 5.2f},
                      EnemyGrowthCase{"SpeedAtATenthOfAPercent", "01", 11, Stat::MoveSpeed, 10.1f},
                      EnemyGrowthCase{"RangeNeverGrows", "02", 30, Stat::Range, 40.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyData, LibraryComparesAgainstTheLargestValue) {
  FixtureGame f;
  const EnemyDataController& enemies = *Master::EnemyData;
  using StatsType = EnemyDataController::StatsType;
  EXPECT_EQ(enemies.GetBiggestValueStats(StatsType::Damage), 12.0f);
  // The fixture damages are 5, 12 and 7, so a value of 6 is half of the largest.
  EXPECT_EQ(enemies.CalcPercentStatsValue(StatsType::Damage, 6), 50.0f);
  EXPECT_EQ(enemies.GetBiggestValueStats(StatsType::Health), 100.0f);
  EXPECT_EQ(enemies.GetBiggestValueStats(StatsType::Range), 0.0f) << "reach is not compared";
  // The fixture ends at kind 03. For an unknown id the plain lookup gives a null pointer and the
  // grown one an empty result, so callers must test both.
  EXPECT_EQ(enemies.GetEnemyDataByID("04"), nullptr);
  EXPECT_FALSE(enemies.GetEnemyDataWithUpgradeByID("04"));
}

TEST(EnemyData, AKindIsNewOnlyTheFirstTimeAlsoAfterARestart) {
  TempFolder data;
  {
    HeadlessGame g(1, Shipped(), data.Path());
    g.Start("Menu");
    EXPECT_FALSE(Master::EnemyData->IsEnemyUnlock("05"));
    // The first call both answers true and records the kind, so the same question right after it
    // gives false. The plain query above changes nothing.
    EXPECT_TRUE(Master::EnemyData->CheckAndUnlockEnemy("05"));
    EXPECT_FALSE(Master::EnemyData->CheckAndUnlockEnemy("05"));
  }
  HeadlessGame g(1, Shipped(), data.Path());
  g.Start("Menu");
  EXPECT_FALSE(Master::EnemyData->CheckAndUnlockEnemy("05"));
  // A kind not met before the restart is still new, so what was saved belongs to 05 alone.
  EXPECT_TRUE(Master::EnemyData->CheckAndUnlockEnemy("06"));
}

TEST(EnemyData, ALaterStoreLeavesTheFirstInPlace) {
  HeadlessGame g(1, Shipped());
  g.Start("Menu");
  // Plain addresses are kept so that the check after the scene change compares identity: a fresh
  // store with equal content would not pass.
  EnemyDataController* first = Master::EnemyData.Get();
  SkillDataController* skills = Master::SkillData.Get();
  g.GetWorld().Scenes().LoadScene("FirstMenu");
  g.Step(2);
  EXPECT_EQ(Master::EnemyData.Get(), first);
  EXPECT_EQ(Master::SkillData.Get(), skills);
  // The second store must also be gone from the world, not merely ignored by Master.
  EXPECT_EQ(g.GetWorld().FindComponents<EnemyDataController>().size(), 1u);
}

// ---- units

enum class UnitStat { Health, Damage, AttackSpeed, Range, Critical };

// stat names the upgrade that is bought and read the value that is checked. They are separate
// because the first forms a preference key and the second indexes an array.
struct UnitUpgradeCase {
  const char* name;
  std::string_view stat;
  int bought;
  UnitStat read;
  float expected;
};
void PrintTo(const UnitUpgradeCase& c, std::ostream* out) { *out << c.name; }


class UnitUpgradeTest : public ::testing::TestWithParam<UnitUpgradeCase> {
 protected:
  static void SetUpTestSuite() { fixture = new FixtureGame(); }
  static void TearDownTestSuite() {
    delete fixture;
    fixture = nullptr;
  }
  static FixtureGame* fixture;
};
FixtureGame* UnitUpgradeTest::fixture = nullptr;

using UpgradeType = UnitDataController::UnitUpgradeType;

TEST_P(UnitUpgradeTest, BoughtLevelsGrowTheStat) {
  const UnitUpgradeCase& c = GetParam();
  UnitDataController& units = *Master::UnitData;
  // The game is shared by the suite, so levels bought in an earlier case would otherwise still
  // count in this one.
  Protected(*fixture->game).DeleteAll();
  Protected(*fixture->game).SetInt("Unit_01_Upgrade_" + std::string(c.stat), c.bought);
  // The controller works on levels it has loaded. Without this call the value just written to the
  // preferences would have no effect on the unit.
  units.LoadUnitUpgradeData();
  const auto unit = units.GetUnitDataWithUpgradeByID("01");
  ASSERT_TRUE(unit);
  // Same order as the enumerators of UnitStat, which index this array.
  const float values[] = {unit->Health, unit->Damage, unit->AttackSpeed, unit->Range, unit->Critical};
  EXPECT_FLOAT_EQ(values[static_cast<int>(c.read)], c.expected);
}

// Health and damage grow by a fifth and compound: 10 x 1.2 x 1.2 = 14.4. Range gains 8 percent and
// critical 10 percent. Attack speed instead rises by a fixed 4 per level: 30 + 3 x 4 = 42, and ten
// levels give 70.
INSTANTIATE_TEST_SUITE_P(
    UnitData, UnitUpgradeTest,
    ::testing::Values(UnitUpgradeCase{"NoneBought", UpgradeType::Damage, 0, UnitStat::Damage, 10},
                      UnitUpgradeCase{"DamageTwice", UpgradeType::Damage, 2, UnitStat::Damage, 14.4f},
                      UnitUpgradeCase{"HealthOnce", UpgradeType::Health, 1, UnitStat::Health, 120},
                      UnitUpgradeCase{"RangeOnce", UpgradeType::Range, 1, UnitStat::Range, 108},
                      UnitUpgradeCase{"CriticalOnce", UpgradeType::Critical, 1, UnitStat::Critical, 5.5f},
                      UnitUpgradeCase{"AttackSpeedThrice", UpgradeType::AttackSpeed, 3, UnitStat::AttackSpeed, 42},
                      UnitUpgradeCase{"AttackSpeedTenTimesReachesTheCeiling", UpgradeType::AttackSpeed, 10,
                                      UnitStat::AttackSpeed, 70},
                      UnitUpgradeCase{"AttackSpeedIsNotRounded", UpgradeType::AttackSpeed, 0, UnitStat::AttackSpeed, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnitData, PriceDoublesAndIsPaidAsShownBeforeBuying) {
  FixtureGame f;
  UnitDataController& units = *Master::UnitData;
  StatsController& stats = *Master::Stats;
  EXPECT_EQ(units.GetStarRequireUpgrade("01", UpgradeType::Damage), 150);
  Protected(*f.game).SetInt("Unit_01_Upgrade_Damage", 2);
  units.LoadUnitUpgradeData();
  // The price doubles with each level bought: 150 x 2 x 2 = 600.
  EXPECT_EQ(units.GetStarRequireUpgrade("01", UpgradeType::Damage), 600);
  stats.SetStar(1000);
  const auto upgraded = UpgradeShop::BuyUnitUpgrade(units, "01", UpgradeType::Damage);
  // The price charged is the 600 shown before the purchase, not the 1200 that applies once the
  // level has gone up: 1000 - 600 = 400.
  EXPECT_EQ(stats.Star(), 400);
  EXPECT_EQ(units.GetStarRequireUpgrade("01", UpgradeType::Damage), 1200);
  EXPECT_EQ(units.GetCurrentUpgradedStats("01", UpgradeType::Damage), 3);
  ASSERT_TRUE(upgraded);
  EXPECT_FLOAT_EQ(upgraded->Damage, 17.3f);  // 10 -> 12 -> 14.4 -> 17.28
  EXPECT_EQ(units.GetCurrentUpgradedStats("01", "Speed"), 0) << "a name that is no stat";
}

TEST(UnitData, PriceOfFarUpgradesStaysAtTheTopOfTheRange) {
  FixtureGame f;
  // Doubling from 150 passes the largest int at the 24th level, so 40 levels are far beyond it and
  // the price must stop there instead of wrapping to a negative one.
  Protected(*f.game).SetInt("Unit_01_Upgrade_Health", 40);
  Master::UnitData->LoadUnitUpgradeData();
  EXPECT_EQ(Master::UnitData->GetStarRequireUpgrade("01", UpgradeType::Health), INT_MAX);
}

TEST(UnitData, InBattleUpgradeGrowsInPlace) {
  FixtureGame f;
  auto unit = Master::UnitData->GetUnitDataWithUpgradeByID("01");
  ASSERT_TRUE(unit);
  // The result refers to the argument itself, so the caller's unit changes and no second copy has
  // to be kept in step.
  UnitDataController::UnitData& same = Master::UnitData->GetUnitDataAfterUpgradeInGameplay(*unit, 1);
  EXPECT_EQ(&same, &*unit);
  // The battle step differs from the bought one: health and damage gain 12 percent here instead of
  // 20. Attack speed, range and critical grow as in the shop, and the price stays as it was.
  EXPECT_FLOAT_EQ(unit->Health, 112);
  EXPECT_FLOAT_EQ(unit->Damage, 11.2f);
  EXPECT_FLOAT_EQ(unit->AttackSpeed, 34);
  EXPECT_FLOAT_EQ(unit->Range, 108);
  EXPECT_FLOAT_EQ(unit->Critical, 5.5f);
  EXPECT_EQ(unit->Price, 50);
}

TEST(UnitData, KindsUnlockByTheLevelReached) {
  FixtureGame f;
  UnitDataController& units = *Master::UnitData;
  // Joins the ids into one text, each followed by a space, so a single comparison covers content,
  // order and count.
  auto ids = [](const std::vector<UnitDataController::UnitData>& list) {
    std::string text;
    for (const auto& u : list) text += u.UnitID + " ";
    return text;
  };
  // Set directly, without SetLastLevel, so that the value can be anything and no quest is told.
  // The list of available kinds changes only when it is loaded again.
  Master::LevelData->lastLevel = 3;
  units.LoadUnitAvaiable();
  EXPECT_EQ(ids(units.listUnitAvailable), "01 ");
  Master::LevelData->lastLevel = 4;
  units.LoadUnitAvaiable();
  // With level 4 won, level 5 is the next to play, and kinds that unlock at 5 are already
  // available. The rule is an unlock level of at most lastLevel + 1.
  EXPECT_EQ(ids(units.listUnitAvailable), "01 02 03 ");
  ASSERT_TRUE(units.GetUnlockUnitAtLevel(5));
  EXPECT_EQ(ids(*units.GetUnlockUnitAtLevel(5)), "02 03 ");
  EXPECT_FALSE(units.GetUnlockUnitAtLevel(6)) << "nothing, never an empty list";
  // With level 5 won the next level is 6, at which no kind of the fixture unlocks, so there is
  // nothing to show before the action.
  Master::LevelData->lastLevel = 5;
  bool ran = false;
  NewUnitUnlockDialog::CheckUnitUnlock(units, [&] { ran = true; });
  EXPECT_TRUE(ran) << "with no kind to announce the action runs at once";
}

// ---- skills

struct SkillUpgradeCase {
  const char* name;
  int mine, freeze, airstrike;  ///< bought levels
  float mineDamage, freezeTime, raridus, airstrikeDamage, airstrikeRange;
};
void PrintTo(const SkillUpgradeCase& c, std::ostream* out) { *out << c.name; }


// The suite shares one game on the shipped tables, so the expected numbers follow the shipped
// skill values and change when those do.
class SkillUpgradeTest : public ::testing::TestWithParam<SkillUpgradeCase> {
 protected:
  static void SetUpTestSuite() {
    game = new HeadlessGame(1, Shipped());
    game->Start("Menu");
  }
  static void TearDownTestSuite() {
    delete game;
    game = nullptr;
  }
  static HeadlessGame* game;
};
HeadlessGame* SkillUpgradeTest::game = nullptr;

TEST_P(SkillUpgradeTest, EffectiveValuesGrowTwentyPercentPerLevel) {
  const SkillUpgradeCase& c = GetParam();
  // All three levels are written in each case, since the shared game still holds those of the case
  // before.
  Protected(*game).SetInt("UpgradeSkill_01", c.mine);
  Protected(*game).SetInt("UpgradeSkill_02", c.freeze);
  Protected(*game).SetInt("UpgradeSkill_03", c.airstrike);
  SkillDataController& skills = *Master::SkillData;
  // Reads the bought levels and works out the effective values again; the checks below look at
  // these results, not at the table.
  skills.LoadAllSkillData();
  EXPECT_FLOAT_EQ(skills.skill_01_data.Damage, c.mineDamage);
  EXPECT_FLOAT_EQ(skills.skill_02_data.FreezeTime, c.freezeTime);
  EXPECT_FLOAT_EQ(skills.skill_02_data.Raridus, c.raridus);
  EXPECT_FLOAT_EQ(skills.skill_03_data.Damage, c.airstrikeDamage);
  EXPECT_FLOAT_EQ(skills.skill_03_data.Range, c.airstrikeRange);
  EXPECT_EQ(skills.skill_02_data.SkillID, "02");
  EXPECT_EQ(skills.skill_02_data.SkillName, skills.listSkillsData[1].SkillName);
}

// Growth compounds from the table value and is rounded to one decimal: the freeze time goes 2.0,
// 2.4, then 2.88, shown as 2.9. An upgrade of one skill leaves the other two at their base values.
INSTANTIATE_TEST_SUITE_P(SkillData, SkillUpgradeTest,
                         ::testing::Values(SkillUpgradeCase{"NoneBought", 0, 0, 0, 30, 2.0f, 25, 40, 40},
                                           SkillUpgradeCase{"FreezeOnce", 0, 1, 0, 30, 2.4f, 30, 40, 40},
                                           SkillUpgradeCase{"FreezeTwice", 0, 2, 0, 30, 2.9f, 36, 40, 40},
                                           SkillUpgradeCase{"MineAndAirstrike", 1, 0, 1, 36, 2.0f, 25, 48, 48}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SkillData, GemPriceGrowsNinetyPercentAndBuyingTakesEffectAtOnce) {
  HeadlessGame g(1, Shipped());
  g.Start("Menu");
  SkillDataController& skills = *Master::SkillData;
  // Each price is 20 x 1.9^n with the fraction dropped only at the end: 72.2 gives 72, 137.18
  // gives 137 and 260.64 gives 260. Dropping it at each step would give 136 for the fourth price.
  const int costs[] = {20, 38, 72, 137, 260, 495};
  for (int bought = 0; bought < 6; ++bought) {
    Protected(g).SetInt("UpgradeSkill_03", bought);
    skills.LoadUpgradeSkill();
    EXPECT_EQ(skills.GetGemRequireUpgrade("03"), costs[bought]) << bought << " bought";
  }
  // Puts the airstrike back to no upgrades and recomputes the skills, so that the purchase below
  // starts from base values.
  Protected(g).SetInt("UpgradeSkill_03", 0);
  skills.LoadAllSkillData();
  Master::Stats->SetGem(100);
  UpgradeShop::BuySkillUpgrade(skills, "02");
  EXPECT_EQ(Master::Stats->Gem(), 80);
  EXPECT_EQ(skills.GetUpgradeSkillByID("02"), 1);
  // No load is called by the test after the purchase, so buying must refresh the effective value
  // itself. The first upgrade cost 20 of the 100 gems.
  EXPECT_FLOAT_EQ(skills.skill_02_data.FreezeTime, 2.4f);
}

TEST(SkillData, SkillsUnlockByTheLevelReached) {
  HeadlessGame g(1, Shipped());
  g.Start("Menu");
  SkillDataController& skills = *Master::SkillData;
  // Taken from the shipped table, so the test follows a changed unlock level as long as no other
  // skill unlocks by then or on the level right after it.
  const int unlockMine = skills.listSkillsData[0].UnlockAtLevel;
  Master::LevelData->lastLevel = unlockMine - 2;
  skills.LoadSkillsAvaiable();
  EXPECT_TRUE(skills.listSkillsAvaiable.empty());
  // One level below the unlock level is enough, because the level about to be played counts, as it
  // does for units.
  Master::LevelData->lastLevel = unlockMine - 1;
  skills.LoadSkillsAvaiable();
  ASSERT_EQ(skills.listSkillsAvaiable.size(), 1u);
  EXPECT_EQ(skills.listSkillsAvaiable[0].SkillID, "01");
  ASSERT_TRUE(skills.GetUnlockSkillAtLevel(unlockMine));
  EXPECT_FALSE(skills.GetUnlockSkillAtLevel(unlockMine + 1));
}

// ---- quests

struct QuestStepCase {
  int step;
  int require, star, gem;
};
// These cases have no name of their own, so the step identifies them; the suite below passes no
// name function and GoogleTest numbers them.
void PrintTo(const QuestStepCase& c, std::ostream* out) { *out << "step " << c.step; }


class QuestStepTest : public ::testing::TestWithParam<QuestStepCase> {
 protected:
  static void SetUpTestSuite() { fixture = new FixtureGame(); }
  static void TearDownTestSuite() {
    delete fixture;
    fixture = nullptr;
  }
  static FixtureGame* fixture;
};
FixtureGame* QuestStepTest::fixture = nullptr;

TEST_P(QuestStepTest, RequirementAndRewardGrowFromStepZeroEachLoad) {
  const QuestStepCase& c = GetParam();
  QuestDataController& quests = *Master::QuestData;
  // Only the step is stored. The grown numbers are derived from the table again on each load,
  // which is why loading twice must give the same result.
  quests.SetStep("01", c.step);
  quests.LoadQuestData();
  quests.LoadQuestData();  // growth never compounds twice
  const auto* quest = quests.GetQuestDataByID("01");
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->CurrentStep, c.step);
  // Growth compounds on the exact value and the fraction is dropped at the end. At step 3 the
  // requirement is 50 x 1.2^3 = 86.4, so 86. At step 2 the stars are 10 x 1.15^2 = 13.2, so 13;
  // cutting 11.5 to 11 first would have given 12.
  EXPECT_EQ(quest->RequireValue.Value, c.require);
  EXPECT_EQ(quest->Reward.Star, c.star);
  EXPECT_EQ(quest->Reward.Gem, c.gem);
}

// Value 50 at 20 %, reward 10 stars and 4 gems at 15 %.
INSTANTIATE_TEST_SUITE_P(QuestData, QuestStepTest,
                         ::testing::Values(QuestStepCase{0, 50, 10, 4}, QuestStepCase{1, 60, 11, 4},
                                           QuestStepCase{2, 72, 13, 5}, QuestStepCase{3, 86, 15, 6}));

TEST(QuestData, ProgressCountsOnAcrossClaims) {
  FixtureGame f;
  QuestDataController& quests = *Master::QuestData;
  // The last argument tells whether progress may pass the requirement: true counts on, false stops
  // at it.
  quests.IncreaseProgressValue("01", 0, true);
  EXPECT_EQ(quests.GetCurrentProgressValue("01"), 1) << "at least one is added";
  quests.IncreaseProgressValue("01", 49, true);
  // Progress is 1 + 49 = 50, exactly the requirement, so the 5 added here must vanish.
  quests.IncreaseProgressValue("01", 5, false);
  EXPECT_EQ(quests.GetCurrentProgressValue("01"), 50) << "held at the requirement when asked";
  quests.SetProgressValue("01", 150);
  EXPECT_TRUE(quests.isHaveQuestComplete());
  // Two claims raise the requirement from 50 to 60 and then to 72, while the progress of 150 is
  // kept as a running total.
  quests.IncreaseStep("01");
  quests.IncreaseStep("01");
  EXPECT_TRUE(quests.isHaveQuestComplete()) << "150 still reaches the new requirement of 72";
  EXPECT_EQ(quests.GetCurrentProgressValue("01"), 150) << "claiming does not lower the progress";
  quests.IncreaseProgressValue("77", 3, true);
  EXPECT_EQ(quests.GetCurrentProgressValue("77"), 3) << "a quest not in the table still counts";
  EXPECT_EQ(quests.GetQuestDataByID("77"), nullptr);
}

TEST(QuestData, ProgressNearTheTopOfTheRangeStaysThere) {
  FixtureGame f;
  QuestDataController& quests = *Master::QuestData;
  quests.SetProgressValue("01", INT_MAX - 1);
  // The plain sum would overflow a signed int, which is undefined in C++, so the addition has to
  // stop at the limit. Passing true keeps the requirement of 50 from capping it first.
  quests.IncreaseProgressValue("01", 1000, true);
  EXPECT_EQ(quests.GetCurrentProgressValue("01"), INT_MAX);
}

// ---- the authoring writer

TEST(TableSave, EveryStoreWritesItsTableBackToTheSameValues) {
  // A private copy, because the saves below overwrite the table files and the shared resources
  // must stay as they are.
  ResourceCopy copy;
  LogCapture log;
  HeadlessGame g(1, copy.Path());
  g.Start("Menu");
  // A separate view of the same folder, so the tables are read back from the files and not taken
  // from the running stores.
  const Resources resources(copy.Path());
  const LevelDataController& levels = *Master::LevelData;
  // Has to be read before the saves, or it would be compared with the writer's own output.
  const auto original = copy.Read("Data/Characters/EnemyData");

  levels.Save(levels.levelDataCollection);
  Master::EnemyData->Save(Master::EnemyData->enemyDataCollection);
  Master::UnitData->Save(Master::UnitData->unitDataCollection);
  Master::SkillData->Save(Master::SkillData->skillDataCollection);
  Master::QuestData->Save(Master::QuestData->questDataCollection);

  // Compares whole collections by value, so a field that the writer leaves out or alters makes the
  // check fail, unless it reads back as the same value.
  EXPECT_TRUE(LoadTable<LevelDataController::LevelDataCollection>(resources) == levels.levelDataCollection);
  EXPECT_TRUE(LoadTable<Enemies>(resources) == Master::EnemyData->enemyDataCollection);
  EXPECT_TRUE(LoadTable<Units>(resources) == Master::UnitData->unitDataCollection);
  EXPECT_TRUE(LoadTable<SkillDataController::SkillDataCollection>(resources) ==
              Master::SkillData->skillDataCollection);
  EXPECT_TRUE(LoadTable<Quests>(resources) == Master::QuestData->questDataCollection);
  // Stricter than the value checks: the text of the enemy table must come back character for
  // character, including layout and number format.
  EXPECT_EQ(copy.Read("Data/Characters/EnemyData"), original) << "the shipped file is in the writer's own form";
  EXPECT_TRUE(log.Contains("Saved XML to " + copy.File("Data/Quests/QuestData").string()));
}

}  // namespace
}  // namespace lh::test
