/*
 * Loads the enemy kinds, checks them, and hands out copies grown to the strength of the battle in
 * play. Awake lets the first controller take the shared slot and load the table; a lookup by id
 * then feeds UpgradeEnemy, whose number of steps comes from battleGrowthLevel or the current
 * level. Kinds already met are kept apart from the table, as one protected preference per id. The
 * maximum and percentage functions work from the ungrown level-1 records.
 */
#include "data/EnemyDataController.h"

#include <set>

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "data/StoredInt.h"
#include "data/TableFile.h"
#include "engine/core/Entity.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"

namespace lh {
namespace {

std::string UnlockKey(std::string_view enemyID) { return "EnemyUnlock_" + std::string(enemyID); }

bool IsTwoDigitId(const std::string& id) {
  return id.size() == 2 && id[0] >= '0' && id[0] <= '9' && id[1] >= '0' && id[1] <= '9';
}

float StatOf(const EnemyDataController::EnemyData& e, EnemyDataController::StatsType type) {
  using StatsType = EnemyDataController::StatsType;
  switch (type) {
    case StatsType::Health: return e.Health;
    case StatsType::Damage: return e.Damage;
    case StatsType::MoveSpeed: return e.MoveSpeed;
    case StatsType::AttackSpeed: return e.AttackSpeed;
    case StatsType::Range: return 0;  // the library does not compare reach
  }
  return 0;
}

}  // namespace

void EnemyDataController::EnemyData::Describe(XmlSchema<EnemyData>& s) {
  // An element left out keeps the field's default (empty text or 0); the table check then judges it.
  s.Field("EnemyID", &EnemyData::EnemyID).Optional();
  s.Field("EnemyName", &EnemyData::EnemyName).Optional();
  s.Field("Health", &EnemyData::Health).Optional();
  s.Field("Damage", &EnemyData::Damage).Optional();
  s.Field("MoveSpeed", &EnemyData::MoveSpeed).Optional();
  s.Field("AttackSpeed", &EnemyData::AttackSpeed).Optional();
  s.Field("Range", &EnemyData::Range).Optional();
  s.Field("Ability", &EnemyData::Ability).Optional();
  s.Field("CoinDrop", &EnemyData::CoinDrop).Optional();
}

void EnemyDataController::EnemyDataCollection::Describe(XmlSchema<EnemyDataCollection>& s) {
  s.List("Enemies", "Enemy", &EnemyDataCollection::ListEnemiesData);
}

void EnemyDataController::EnemyDataCollection::Check(const EnemyDataCollection& table, const XmlLines& lines,
                                                     const std::string& file, std::vector<DataError>& problems) {
  if (table.ListEnemiesData.empty()) {
    problems.emplace_back(file, lines.Of(&table), "Enemies", "the table holds no enemy kind");
    return;
  }
  std::set<std::string> ids;
  for (const EnemyData& e : table.ListEnemiesData) {
    const std::string name = "enemy '" + e.EnemyID + "'";
    auto problem = [&](const char* field, const std::string& text) {
      problems.emplace_back(file, lines.Of(&e, field), field, name + ": " + text);
    };
    if (!IsTwoDigitId(e.EnemyID)) problem("EnemyID", "an id is two digits, as \"05\"");
    if (!ids.insert(e.EnemyID).second) problem("EnemyID", "the id is given to an earlier kind already");
    if (e.Health <= 0) problem("Health", "must be above 0");
    if (e.Damage < 0) problem("Damage", "must not be negative");
    if (e.MoveSpeed < 0) problem("MoveSpeed", "must not be negative");
    if (e.AttackSpeed < 0) problem("AttackSpeed", "must not be negative");
    if (e.Range < 0) problem("Range", "must not be negative");
    const auto drops = SplitList(e.CoinDrop);
    if (drops.empty()) problem("CoinDrop", "needs at least one count");
    for (const std::string& drop : drops) {
      int count = 0;
      if (!ParseInt(drop, count)) problem("CoinDrop", Echo(drop) + " is not a whole number");
    }
  }
}

void EnemyDataController::Describe(ClassInfo<EnemyDataController>&) {}

// When another controller already holds the slot, this one destroys its own entity and returns
// without loading. The holder is marked to outlive scene loads, so the table in use stays in place
// when a later scene brings a controller of its own.
void EnemyDataController::Awake() {
  GetEntity().KeepOnSceneLoad();
  if (Master::EnemyData) {
    GetWorld().Destroy(GetEntity());
    return;
  }
  Master::EnemyData = this;
  LoadEnemyData();
}

// listEnemyData is a reference to the collection's vector, so the assignment below refills it too
// and no rebinding is needed. Pointers given out earlier by GetEnemyDataByID must not be used
// after a reload.
void EnemyDataController::LoadEnemyData() {
  listEnemyData.clear();
  enemyDataCollection = LoadTable<EnemyDataCollection>(GetWorld().GetResources());
}

const EnemyDataController::EnemyData* EnemyDataController::GetEnemyDataByID(std::string_view id) const {
  for (const EnemyData& e : listEnemyData) {
    if (e.EnemyID == id) return &e;
  }
  return nullptr;
}

// Starts from an empty record and grows four stats, each by its own rate; reach and coin drop are
// taken over as they are. Ability is not filled in, so read it from the table's record. The result
// is a separate copy, and changing it leaves the table alone.
std::optional<EnemyDataController::EnemyData> EnemyDataController::UpgradeEnemy(std::string_view enemyID,
                                                                                 int times) const {
  const EnemyData* base = GetEnemyDataByID(enemyID);
  if (!base) return std::nullopt;
  EnemyData grown;
  grown.EnemyID = base->EnemyID;
  grown.EnemyName = base->EnemyName;
  grown.Range = base->Range;
  grown.CoinDrop = base->CoinDrop;
  grown.Health = Master::IncreaseValues(base->Health, times, IncreaseStatsPerLevel::health);
  grown.Damage = Master::IncreaseValues(base->Damage, times, IncreaseStatsPerLevel::damage);
  grown.MoveSpeed = Master::IncreaseValues(base->MoveSpeed, times, IncreaseStatsPerLevel::moveSpeed);
  grown.AttackSpeed = Master::IncreaseValues(base->AttackSpeed, times, IncreaseStatsPerLevel::attackSpeed);
  return grown;
}

std::optional<EnemyDataController::EnemyData> EnemyDataController::GetEnemyDataWithUpgradeByID(
    std::string_view id) const {
  const LevelDataController* levels = Master::LevelData.Get();
  // Tests whether a value is set, not whether it is nonzero, so a growth of 0 still overrides the
  // level. Otherwise level 5 gives 4 steps, and level 1 or an absent level controller gives 0.
  if (battleGrowthLevel) return UpgradeEnemy(id, *battleGrowthLevel);
  const int currentLevel = levels ? levels->currentLevel : 1;
  return UpgradeEnemy(id, currentLevel - 1);
}

bool EnemyDataController::IsEnemyUnlock(std::string_view enemyID) const {
  return ReadStoredInt(GamePrefs(GetWorld()).Protected(), UnlockKey(enemyID)) != 0;
}

void EnemyDataController::UnlockEnemy(std::string_view enemyID) {
  Preferences& prefs = GamePrefs(GetWorld());
  prefs.Protected().SetInt(UnlockKey(enemyID), 1);
  prefs.Save();
}

// The check has to come before the unlock, since UnlockEnemy stores 1 and would make every kind
// look already met. A kind met before causes no write.
bool EnemyDataController::CheckAndUnlockEnemy(std::string_view enemyID) {
  if (IsEnemyUnlock(enemyID)) return false;
  UnlockEnemy(enemyID);
  return true;
}

float EnemyDataController::GetBiggestValueStats(StatsType statsType) const {
  if (listEnemyData.empty()) return 0;  // the table check refuses an empty table
  float biggest = StatOf(listEnemyData.front(), statsType);
  for (const EnemyData& e : listEnemyData) {
    const float value = StatOf(e, statsType);
    if (value > biggest) biggest = value;
  }
  return biggest;
}

// With a largest Health of 200, a value of 50 gives 25. The largest value is the divisor, so the
// stat needs one above 0, which rules out Range. Grown stats can pass 100, because the maximum is
// taken at level 1.
float EnemyDataController::CalcPercentStatsValue(StatsType statsType, float value) const {
  return value / GetBiggestValueStats(statsType) * 100.0f;
}

// Writes the file alone; the loaded table keeps its records until LoadEnemyData runs again.
void EnemyDataController::Save(const EnemyDataCollection& collection) const {
  SaveTable(collection, GetWorld().GetResources().FileOf(EnemyDataCollection::kResourcePath, ".xml"));
}

}  // namespace lh
