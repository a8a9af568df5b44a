// The content that ships with the game: it passes every check, survives a write and a read, and
// keeps the promises of the design (a winnable first level, a rising curve, every kind met early,
// a quest for every source of progress).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "core/Master.h"
#include "data/DataCheck.h"
#include "data/EnemyDataController.h"
#include "data/LevelDataController.h"
#include "data/QuestDataController.h"
#include "data/SkillDataController.h"
#include "data/TableFile.h"
#include "data/UnitDataController.h"
#include "engine/core/Resources.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {

using Levels = LevelDataController::LevelDataCollection;
using Enemies = EnemyDataController::EnemyDataCollection;
using Units = UnitDataController::UnitDataCollection;
using Skills = SkillDataController::SkillDataCollection;
using Quests = QuestDataController::QuestDataCollection;

template <class T>
T Shipped() {
  return LoadTable<T>(Resources(ResourceFolder()));
}

TEST(ShippedContent, PassesEveryCheck) {
  for (const DataError& problem : DataCheck::Run(Resources(ResourceFolder()))) ADD_FAILURE() << problem.what();
}

template <class T>
class ShippedTableTest : public ::testing::Test {};
using TableTypes = ::testing::Types<Levels, Enemies, Units, Skills, Quests>;
TYPED_TEST_SUITE(ShippedTableTest, TableTypes);

TYPED_TEST(ShippedTableTest, WrittenTableReadsBackToTheSameValues) {
  const TypeParam table = Shipped<TypeParam>();
  std::vector<DataError> problems;
  const std::string text = WriteXmlTable(table, TypeParam::kRoot);
  const TableFile<TypeParam> again = ReadTableText<TypeParam>("written.xml", text, problems);
  for (const DataError& problem : problems) ADD_FAILURE() << problem.what();
  ASSERT_TRUE(again.table);
  EXPECT_TRUE(*again.table == table);
}

// Values a table may hold come back as they went out: numbers in the invariant culture at full
// precision, texts with markup characters, accents and spaces.
TEST(TableWrite, EdgeValuesReadBackExactly) {
  Enemies table;
  table.ListEnemiesData = {
      {.Health = 0.1f, .Damage = 1e-7f, .MoveSpeed = 3.4e38f, .AttackSpeed = 2.5f, .Range = 16777216.0f,
       .EnemyID = "01", .EnemyName = "Tom & <Jerry> \"quoted\" 'single'", .Ability = "  spaced  out  ", .CoinDrop = "0"},
      {.Health = 123456.789f, .Damage = 0.0f, .MoveSpeed = 1.0f / 3.0f, .AttackSpeed = 7.0f, .Range = 0.25f,
       .EnemyID = "02", .EnemyName = "Zürich \u2014 snow \u2603", .Ability = "", .CoinDrop = "1, 2"}};
  const std::string text = WriteXmlTable(table, Enemies::kRoot);
  EXPECT_NE(text.find("<Health>0.1</Health>"), std::string::npos) << text;
  EXPECT_NE(text.find("<Ability />"), std::string::npos) << "an empty text is an empty element";
  std::vector<DataError> problems;
  const auto read = ReadTableText<Enemies>("written.xml", text, problems);
  for (const DataError& problem : problems) ADD_FAILURE() << problem.what();
  ASSERT_TRUE(read.table);
  EXPECT_TRUE(*read.table == table) << text;
}

TEST(ShippedContent, FortyFiveLevelsInThreeStages) {
  const Levels levels = Shipped<Levels>();
  ASSERT_EQ(levels.ListLevelData.size(), 45u);
  // A stage begins with a wider field: more lanes than the stage before.
  auto lanes = [&](int level) { return levels.ListLevelData[level - 1].NumberOfLanes; };
  EXPECT_GT(lanes(16), lanes(15));
  EXPECT_GT(lanes(30), lanes(29));
}

/// Total health a level sends, each enemy grown for the level as in battle.
float LevelPressure(const LevelDataController::LevelData& level, int number, const Enemies& enemies) {
  std::map<std::string, float> health;
  for (const auto& e : enemies.ListEnemiesData) health[e.EnemyID] = e.Health;
  float total = 0;
  for (const auto& wave : level.ListWaves)
    for (const auto& sequence : wave.ListSequences)
      for (const auto& enemy : sequence.ListEnemyAtSequence)
        total += Master::IncreaseValues(health.at(enemy.EnemyID), number - 1,
                                        EnemyDataController::IncreaseStatsPerLevel::health);
  return total;
}

TEST(ShippedContent, EveryLevelSendsMoreThanTheOneBefore) {
  const Levels levels = Shipped<Levels>();
  const Enemies enemies = Shipped<Enemies>();
  for (size_t i = 1; i < levels.ListLevelData.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    EXPECT_GT(LevelPressure(levels.ListLevelData[i], number, enemies),
              LevelPressure(levels.ListLevelData[i - 1], number - 1, enemies))
        << "level " << number;
  }
}

TEST(ShippedContent, KindsComeOneAtATimeAndAllBeforeLevelThirty) {
  const Levels levels = Shipped<Levels>();
  const Enemies enemies = Shipped<Enemies>();
  std::set<std::string> met;
  for (size_t i = 0; i < levels.ListLevelData.size(); ++i) {
    std::set<std::string> fresh;
    for (const auto& wave : levels.ListLevelData[i].ListWaves)
      for (const auto& sequence : wave.ListSequences)
        for (const auto& enemy : sequence.ListEnemyAtSequence)
          if (!met.contains(enemy.EnemyID)) fresh.insert(enemy.EnemyID);
    EXPECT_LE(fresh.size(), 1u) << "level " << i + 1 << " brings several new kinds";
    met.insert(fresh.begin(), fresh.end());
    if (i + 1 == 29) {
      for (const auto& e : enemies.ListEnemiesData) EXPECT_TRUE(met.contains(e.EnemyID)) << e.EnemyID;
    }
  }
}

TEST(ShippedContent, UnitsAndSkillsUnlockWithinTheGame) {
  const Units units = Shipped<Units>();
  ASSERT_EQ(units.ListUnitsData.size(), 8u);
  std::set<int> levels;
  for (const auto& u : units.ListUnitsData) {
    EXPECT_TRUE(levels.insert(u.UnlockAtLevel).second) << "two kinds unlock at level " << u.UnlockAtLevel;
    EXPECT_LE(u.UnlockAtLevel, 45) << u.UnitID;
  }
  EXPECT_EQ(*levels.begin(), 1) << "a new player has one unit";
  for (const auto& s : Shipped<Skills>().ListSkillsData) EXPECT_LE(s.UnlockAtLevel, 45) << s.SkillID;
}

TEST(ShippedContent, AQuestForEverySourceOfProgress) {
  std::set<std::string> ids;
  for (const auto& q : Shipped<Quests>().ListQuestData) ids.insert(q.QuestID);
  for (const char* fed : {"01", "02", "03", "04", "05", "06", "08", "09", "10"})
    EXPECT_TRUE(ids.contains(fed)) << "no quest counts source " << fed;
}

// A new player wins level 1 with the starting gold and the first unit alone: one unit in every lane
// the level uses shoots each enemy down before it walks into the unit. The model is deliberately
// harsh: the lane is taken as short, the player slow to reload, and nothing is bought during the
// battle with the gold that comes in.
TEST(ShippedContent, LevelOneIsWinnableWithTheFirstUnit) {
  constexpr float kLane = 2.5f;        // world units from the entry to the unit, shorter than any layout
  constexpr float kReloadPause = 3.0f; // seconds for the tap and the reload
  constexpr float kCountdownPerSecond = 1.25f;  // the shot countdown loses 15 x 1/60 per 0.2 s tick
  const Levels levels = Shipped<Levels>();
  const Enemies enemies = Shipped<Enemies>();
  const Units units = Shipped<Units>();
  const auto& level = levels.ListLevelData.front();

  const UnitDataController::UnitData* first = nullptr;
  for (const auto& u : units.ListUnitsData)
    if (u.UnlockAtLevel <= 1 && (!first || u.Price < first->Price)) first = &u;
  ASSERT_NE(first, nullptr) << "no unit for a new player";

  std::set<int> lanes;
  for (const auto& wave : level.ListWaves)
    for (const auto& sequence : wave.ListSequences)
      for (const auto& enemy : sequence.ListEnemyAtSequence) lanes.insert(enemy.Lane);
  EXPECT_LE(first->Price * static_cast<int>(lanes.size()), level.InitialGold) << "cannot cover every lane";

  const float shotGap = std::max(7.0f - 0.1f * first->AttackSpeed, 0.2f) / kCountdownPerSecond;
  float clock = 0;                          // seconds since the first wave began
  std::map<int, float> unitFree;            // lane -> when its unit is done with earlier enemies
  std::map<int, int> shotsLeft;             // lane -> shots left in the magazine
  for (const auto& wave : level.ListWaves) {
    float waveEnd = clock;
    for (const auto& sequence : wave.ListSequences) {
      clock += sequence.Time;
      for (const auto& spawn : sequence.ListEnemyAtSequence) {
        const auto& kind = *std::find_if(enemies.ListEnemiesData.begin(), enemies.ListEnemiesData.end(),
                                         [&](const auto& e) { return e.EnemyID == spawn.EnemyID; });
        const float speed = kind.MoveSpeed * 0.006f;
        const float inReach = clock + std::max(0.0f, kLane - first->Range / 100.0f) / speed;
        const float arrives = clock + kLane / speed;
        if (!shotsLeft.contains(spawn.Lane)) shotsLeft[spawn.Lane] = first->NumberOfAmmoToReload;
        float t = std::max(unitFree[spawn.Lane], inReach);
        for (float health = kind.Health; health > 0; health -= first->Damage) {
          if (first->NumberOfAmmoToReload != -1 && shotsLeft[spawn.Lane] == 0) {
            t += kReloadPause;
            shotsLeft[spawn.Lane] = first->NumberOfAmmoToReload;
          }
          --shotsLeft[spawn.Lane];
          if (health - first->Damage > 0) t += shotGap;
        }
        EXPECT_LT(t, arrives) << "enemy '" << kind.EnemyID << "' in lane " << spawn.Lane << " reaches the unit";
        unitFree[spawn.Lane] = t + shotGap;
        waveEnd = std::max(waveEnd, t);
      }
    }
    clock = waveEnd + 0.5f;  // the next wave waits for a clear field
  }
}

}  // namespace
}  // namespace lh::test
