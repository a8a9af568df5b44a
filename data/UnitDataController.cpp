/*
 * Joins the unit table with the upgrade levels kept in the preferences and computes the resulting
 * stats. Start loads the table first, because the available kinds and the upgrade levels are both
 * built by walking listUnitData. The lookups return pointers into the loaded lists, so a reload
 * invalidates pointers obtained earlier. Buying runs the other way: StoreUnitUpgrade writes to the
 * preferences alone, and the costs and upgraded stats follow once LoadUnitUpgradeData has run
 * again.
 */
#include "data/UnitDataController.h"

#include <set>

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "data/Saturate.h"
#include "data/StoredInt.h"
#include "data/TableFile.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"

namespace lh {
namespace {

// Loading and storing both build their key here, for example "Unit_03_Upgrade_Health". A changed
// format would no longer find the levels players have already stored.
std::string UpgradeKey(std::string_view unitID, std::string_view stat) {
  return "Unit_" + std::string(unitID) + "_Upgrade_" + std::string(stat);
}

bool IsTwoDigitId(const std::string& id) {
  // The size is tested first, so both indexes lie inside the text.
  return id.size() == 2 && id[0] >= '0' && id[0] <= '9' && id[1] >= '0' && id[1] <= '9';
}

int LastLevel() {
  const LevelDataController* levels = Master::LevelData.Get();
  // With no level controller the result is 0, which leaves the kinds that unlock at level 1
  // available.
  return levels ? levels->lastLevel : 0;
}

}  // namespace

void UnitDataController::UnitData::Describe(XmlSchema<UnitData>& s) {
  // An element left out keeps the field's default (empty text or 0); the table check then judges it.
  s.Field("UnitID", &UnitData::UnitID).Optional();
  s.Field("UnitName", &UnitData::UnitName).Optional();
  s.Field("Health", &UnitData::Health).Optional();
  s.Field("Damage", &UnitData::Damage).Optional();
  s.Field("AttackSpeed", &UnitData::AttackSpeed).Optional();
  s.Field("Range", &UnitData::Range).Optional();
  s.Field("Critical", &UnitData::Critical).Optional();
  s.Field("NumberOfAmmoToReload", &UnitData::NumberOfAmmoToReload).Optional();
  s.Field("NumberOfShootToUpgrade", &UnitData::NumberOfShootToUpgrade).Optional();
  s.Field("Price", &UnitData::Price).Optional();
  s.Field("TimeCountdownSelect", &UnitData::TimeCountdownSelect).Optional();
  s.Field("UnlockAtLevel", &UnitData::UnlockAtLevel).Optional();
}

void UnitDataController::UnitDataCollection::Describe(XmlSchema<UnitDataCollection>& s) {
  s.List("Units", "Unit", &UnitDataCollection::ListUnitsData);
}

void UnitDataController::UnitDataCollection::Check(const UnitDataCollection& table, const XmlLines& lines,
                                                   const std::string& file, std::vector<DataError>& problems) {
  if (table.ListUnitsData.empty()) {
    problems.emplace_back(file, lines.Of(&table), "Units", "the table holds no unit kind");
    return;
  }
  std::set<std::string> ids;
  // The units must be visited by reference, since `lines` finds a line by the address of the
  // record and a copy would have another address.
  for (const UnitData& u : table.ListUnitsData) {
    const std::string name = "unit '" + u.UnitID + "'";
    auto problem = [&](const char* field, const std::string& text) {
      problems.emplace_back(file, lines.Of(&u, field), field, name + ": " + text);
    };
    if (!IsTwoDigitId(u.UnitID)) problem("UnitID", "an id is two digits, as \"03\"");
    // The first holder of an id stays in the set and each later one is reported. Two units without
    // an id both fail the digit test, and the second also counts as a duplicate.
    if (!ids.insert(u.UnitID).second) problem("UnitID", "the id is given to an earlier kind already");
    // An element left out arrives as 0, so this test and the three below that demand at least 1
    // make their elements required in effect, while Damage or Price may be absent.
    if (u.Health <= 0) problem("Health", "must be above 0");
    if (u.Damage < 0) problem("Damage", "must not be negative");
    if (u.AttackSpeed < 0) problem("AttackSpeed", "must not be negative");
    if (u.Range < 0) problem("Range", "must not be negative");
    if (u.Critical < 0 || u.Critical > 100) problem("Critical", "a chance lies within 0..100 percent");
    if (u.NumberOfAmmoToReload < 1 && u.NumberOfAmmoToReload != -1)
      problem("NumberOfAmmoToReload", "a magazine holds at least one shot, or is -1 for none");
    if (u.NumberOfShootToUpgrade < 1) problem("NumberOfShootToUpgrade", "must be at least 1");
    if (u.Price < 0) problem("Price", "must not be negative");
    if (u.TimeCountdownSelect < 0) problem("TimeCountdownSelect", "must not be negative");
    if (u.UnlockAtLevel < 1) problem("UnlockAtLevel", "levels are numbered from 1");
  }
}

void UnitDataController::Describe(ClassInfo<UnitDataController>& c) {
  c.Field("maxTimeToShoot", &UnitDataController::maxTimeToShoot);
  c.Field("minTimeToShoot", &UnitDataController::minTimeToShoot);
}

void UnitDataController::Awake() {
  // The first controller to wake is the shared one; a later one leaves it in place.
  if (!Master::UnitData) Master::UnitData = this;
}

void UnitDataController::Start() {
  LoadUnitData();
  LoadUnitAvaiable();
  LoadUnitUpgradeData();
}

void UnitDataController::LoadUnitData() {
  listUnitData.clear();
  // Assigning the collection also refills listUnitData, which refers to its list. LoadTable throws
  // on the first problem, so past this line the table has passed Check.
  unitDataCollection = LoadTable<UnitDataCollection>(GetWorld().GetResources());
  totalUnit = static_cast<int>(listUnitData.size());
}

void UnitDataController::LoadUnitAvaiable() {
  listUnitAvailable.clear();
  const int lastLevel = LastLevel();
  for (const UnitData& u : listUnitData) {
    // The level after the last one counts too: with lastLevel 4, kinds that unlock at 5 are
    // included. The list holds copies, so it must be rebuilt after the table or the progress
    // changes.
    if (u.UnlockAtLevel <= lastLevel + 1) listUnitAvailable.push_back(u);
  }
}

void UnitDataController::LoadUnitUpgradeData() {
  listUnitUpgradeData.clear();
  const ProtectedPrefStore& store = GamePrefs(GetWorld()).Protected();
  auto level = [&](const std::string& id, std::string_view stat) {
    // A stat never bought has no key and reads as 0.
    return ReadStoredInt(store, UpgradeKey(id, stat), 0, kMaxStoredLevel);
  };
  for (const UnitData& u : listUnitData) {
    UnitUpgradeData upgrade;
    upgrade.UnitID = u.UnitID;
    upgrade.Health = level(u.UnitID, UnitUpgradeType::Health);
    upgrade.Damage = level(u.UnitID, UnitUpgradeType::Damage);
    upgrade.AttackSpeed = level(u.UnitID, UnitUpgradeType::AttackSpeed);
    upgrade.Range = level(u.UnitID, UnitUpgradeType::Range);
    upgrade.Critical = level(u.UnitID, UnitUpgradeType::Critical);
    // Each kind gets a record, even with all levels at 0, so after loading a failed lookup means
    // an id that is not in the table.
    listUnitUpgradeData.push_back(std::move(upgrade));
  }
}

const UnitDataController::UnitData* UnitDataController::GetUnitDataByID(std::string_view id) const {
  for (const UnitData& u : listUnitData) {
    if (u.UnitID == id) return &u;
  }
  return nullptr;
}

const UnitDataController::UnitUpgradeData* UnitDataController::GetUnitUpgradeDataByID(std::string_view id) const {
  for (const UnitUpgradeData& u : listUnitUpgradeData) {
    if (u.UnitID == id) return &u;
  }
  return nullptr;
}

float UnitDataController::PercentFor(std::string_view stat) const {
  // The map's transparent comparison lets a string_view be looked up without building a string.
  // AttackSpeed has no entry by default and would give 0.
  auto it = increaseValuePercentPerUpgrade.find(stat);
  return it == increaseValuePercentPerUpgrade.end() ? 0.0f : it->second;
}

std::optional<UnitDataController::UnitData> UnitDataController::GetUnitDataWithUpgradeByID(
    std::string_view unitID) const {
  const UnitData* base = GetUnitDataByID(unitID);
  if (!base) return std::nullopt;
  const UnitUpgradeData* bought = GetUnitUpgradeDataByID(unitID);
  // Levels of 0 stand in when the upgrades are not loaded yet. The object must live as long as
  // `levels`, which may refer to it.
  const UnitUpgradeData none;
  const UnitUpgradeData& levels = bought ? *bought : none;
  // The upgrades go into a copy, so the table keeps its base stats and repeated calls do not add
  // up.
  UnitData unit = *base;
  unit.Health = Master::IncreaseValues(base->Health, levels.Health, PercentFor(UnitUpgradeType::Health));
  unit.Damage = Master::IncreaseValues(base->Damage, levels.Damage, PercentFor(UnitUpgradeType::Damage));
  // Each level closes a tenth of the gap to the ceiling, without rounding.
  unit.AttackSpeed =
      base->AttackSpeed + ((maxTimeToShoot * 10.0f - base->AttackSpeed) / 10.0f) * static_cast<float>(levels.AttackSpeed);
  unit.Range = Master::IncreaseValues(base->Range, levels.Range, PercentFor(UnitUpgradeType::Range));
  unit.Critical = Master::IncreaseValues(base->Critical, levels.Critical, PercentFor(UnitUpgradeType::Critical));
  return unit;
}

UnitDataController::UnitData& UnitDataController::GetUnitDataAfterUpgradeInGameplay(UnitData& unitData,
                                                                                   int times) const {
  // The in-battle upgrade grows health and damage by 0.6 of a bought level.
  unitData.Health = Master::IncreaseValues(unitData.Health, times, PercentFor(UnitUpgradeType::Health) * 0.6f);
  unitData.Damage = Master::IncreaseValues(unitData.Damage, times, PercentFor(UnitUpgradeType::Damage) * 0.6f);
  unitData.AttackSpeed = unitData.AttackSpeed + CalculateAttackSpeedPerUpgrade(unitData.AttackSpeed);
  // Range and Critical use their full percentage, 8 and 10 by default, against 20 * 0.6 = 12 for
  // health and damage. The growth starts from the values already in `unitData`, so a second call
  // builds on the first.
  unitData.Range = Master::IncreaseValues(unitData.Range, times, PercentFor(UnitUpgradeType::Range));
  unitData.Critical = Master::IncreaseValues(unitData.Critical, times, PercentFor(UnitUpgradeType::Critical));
  return unitData;
}

float UnitDataController::CalculateAttackSpeedPerUpgrade(float currentAttackSpeed) const {
  // With maxTimeToShoot at 7 the ceiling is 70: from 20 a step adds 5, and from the resulting 25
  // it adds 4.5. Bought levels instead repeat the step taken from the base value, so three of them
  // lift 20 to 35.
  return (maxTimeToShoot * 10.0f - currentAttackSpeed) / 10.0f;
}

int UnitDataController::GetCurrentUpgradedStats(std::string_view unitID, std::string_view upgradeType) const {
  const UnitUpgradeData* u = GetUnitUpgradeDataByID(unitID);
  // An unknown id gives 0, the same answer as a stat never bought.
  if (!u) return 0;
  if (upgradeType == UnitUpgradeType::Health) return u->Health;
  if (upgradeType == UnitUpgradeType::Damage) return u->Damage;
  if (upgradeType == UnitUpgradeType::AttackSpeed) return u->AttackSpeed;
  if (upgradeType == UnitUpgradeType::Range) return u->Range;
  if (upgradeType == UnitUpgradeType::Critical) return u->Critical;
  return 0;
}

int UnitDataController::GetStarRequireUpgrade(std::string_view unitID, std::string_view upgradeType) const {
  float cost = static_cast<float>(firstStarRequireUpgrade);
  const int bought = GetCurrentUpgradedStats(unitID, upgradeType);
  // The increase compounds. With the defaults, 0, 1, 2 and 3 bought levels cost 150, 300, 600 and
  // 1200 stars for the next one. A very high level drives the float to infinity instead of
  // wrapping, and TruncateToInt receives that.
  for (int i = 0; i < bought; ++i) cost = cost + cost * increaseStarPercentPerUpgrade / 100.0f;
  return TruncateToInt(cost);
}

void UnitDataController::StoreUnitUpgrade(std::string_view unitID, std::string_view upgradeType) {
  const int level = GetCurrentUpgradedStats(unitID, upgradeType);
  Preferences& prefs = GamePrefs(GetWorld());
  // The new level is counted from the one in memory, so two purchases need LoadUnitUpgradeData
  // between them; otherwise both store the same number.
  prefs.Protected().SetInt(UpgradeKey(unitID, upgradeType), SaturatingAdd(level, 1));
  prefs.Save();
}

std::optional<std::vector<UnitDataController::UnitData>> UnitDataController::GetUnlockUnitAtLevel(int level) const {
  std::vector<UnitData> kinds;
  for (const UnitData& u : listUnitData) {
    // This is an exact match, unlike LoadUnitAvaiable, which takes each kind up to a level.
    if (u.UnlockAtLevel == level) kinds.push_back(u);
  }
  if (kinds.empty()) return std::nullopt;
  return kinds;
}

void UnitDataController::Save(const UnitDataCollection& collection) const {
  // The lists in memory stay as they are until LoadUnitData. The result of SaveTable is dropped,
  // so a failed write shows only as its warning in the log.
  SaveTable(collection, GetWorld().GetResources().FileOf(UnitDataCollection::kResourcePath, ".xml"));
}

}  // namespace lh
