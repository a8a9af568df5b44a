/*
 * Builds the player's skills in four steps that depend on each other: read the table, pick the
 * unlocked skills, read the bought levels, then compute the effective values. Table records stay
 * as read; upgrades show only in the three skill_0N_data records. Buying a level writes to the
 * preferences alone, so LoadAllSkillData must run before prices or values change.
 */
#include "data/SkillDataController.h"

#include <cassert>

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "data/Saturate.h"
#include "data/StoredInt.h"
#include "data/TableFile.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"

namespace lh {
namespace {

// The position ties an id to its record: item 0 feeds skill_01_data, item 1 skill_02_data, item 2
// skill_03_data.
constexpr const char* kSkillIds[] = {"01", "02", "03"};

std::string UpgradeKey(std::string_view skillID) { return "UpgradeSkill_" + std::string(skillID); }

int LastLevel() {
  const LevelDataController* levels = Master::LevelData.Get();
  // Without a level controller the player counts as having won nothing, which leaves the skills
  // that unlock at level 1.
  return levels ? levels->lastLevel : 0;
}

// Copies only the fields of the table; damage, times and ranges keep their values until
// SetSkillWithUpgrade.
void CopyShared(const SkillDataController::SkillData& from, const char* id, SkillDataController::SkillData& to) {
  to.SkillID = id;
  to.SkillName = from.SkillName;
  to.TimeCountdown = from.TimeCountdown;
  to.UnlockAtLevel = from.UnlockAtLevel;
}

}  // namespace

void SkillDataController::SkillData::Describe(XmlSchema<SkillData>& s) {
  s.Field("SkillID", &SkillData::SkillID);
  s.Field("SkillName", &SkillData::SkillName);
  s.Field("TimeCountdown", &SkillData::TimeCountdown);
  s.Field("UnlockAtLevel", &SkillData::UnlockAtLevel);
}

void SkillDataController::SkillDataCollection::Describe(XmlSchema<SkillDataCollection>& s) {
  s.List("Skills", "Skill", &SkillDataCollection::ListSkillsData);
}

void SkillDataController::SkillDataCollection::Check(const SkillDataCollection& table, const XmlLines& lines,
                                                     const std::string& file, std::vector<DataError>& problems) {
  const auto& skills = table.ListSkillsData;
  if (skills.size() != std::size(kSkillIds)) {
    problems.emplace_back(file, lines.Of(&table, "Skills"), "Skills",
                          "the table lists " + std::to_string(skills.size()) +
                              " skills; it must list \"01\", \"02\" and \"03\", in this order");
  }
  for (size_t i = 0; i < skills.size(); ++i) {
    const SkillData& s = skills[i];
    auto problem = [&](const char* field, const std::string& text) {
      // Names the skill by its 1-based position, since the id may be the very thing that is wrong.
      problems.emplace_back(file, lines.Of(&s, field), field, "skill " + std::to_string(i + 1) + ": " + text);
    };
    // Entries beyond the third have no expected id; the count check above already reports them.
    if (i < std::size(kSkillIds) && s.SkillID != kSkillIds[i])
      problem("SkillID", "is '" + s.SkillID + "' where \"" + kSkillIds[i] + "\" belongs");
    if (s.TimeCountdown < 0) problem("TimeCountdown", "must not be negative");
    if (s.UnlockAtLevel < 1) problem("UnlockAtLevel", "levels are numbered from 1");
  }
}

void SkillDataController::Describe(ClassInfo<SkillDataController>&) {}

void SkillDataController::Awake() {
  GetEntity().KeepOnSceneLoad();
  if (Master::SkillData) {
    // A later copy removes its whole entity and returns before touching the global slot, so the
    // first controller and its loaded levels live on across scenes.
    GetWorld().Destroy(GetEntity());
    return;
  }
  Master::SkillData = this;
}

void SkillDataController::Start() { LoadAllSkillData(); }

void SkillDataController::LoadSkillData() {
  listSkillsData.clear();
  skillDataCollection = LoadTable<SkillDataCollection>(GetWorld().GetResources());
  totalSkill = static_cast<int>(listSkillsData.size());
  // The table check makes sure the three entries are there.
  CopyShared(listSkillsData.at(0), kSkillIds[0], skill_01_data);
  CopyShared(listSkillsData.at(1), kSkillIds[1], skill_02_data);
  CopyShared(listSkillsData.at(2), kSkillIds[2], skill_03_data);
}

void SkillDataController::LoadSkillsAvaiable() {
  listSkillsAvaiable.clear();
  const int lastLevel = LastLevel();
  for (const SkillData& s : listSkillsData) {
    // After winning level 4, skills with an unlock level up to 5 are in. The list holds copies, so
    // it has to be rebuilt after a win or a table load.
    if (s.UnlockAtLevel <= lastLevel + 1) listSkillsAvaiable.push_back(s);
  }
}

void SkillDataController::LoadUpgradeSkill() {
  // Goes by the ids of the loaded table, so LoadSkillData must come first; each skill gets an
  // entry, even one never upgraded.
  listUpgradeSkill.clear();
  const ProtectedPrefStore& store = GamePrefs(GetWorld()).Protected();
  for (const SkillData& s : listSkillsData)
    listUpgradeSkill[s.SkillID] = ReadStoredInt(store, UpgradeKey(s.SkillID), 0, kMaxStoredLevel);
}

void SkillDataController::SetSkillWithUpgrade() {
  const int mine = GetUpgradeSkillByID(kSkillIds[0]);
  const int freeze = GetUpgradeSkillByID(kSkillIds[1]);
  const int airstrike = GetUpgradeSkillByID(kSkillIds[2]);
  // Growth starts from the constants, not from the record's current value, so calling this again
  // does not compound. One upgrade at 20 percent takes the mine from 30 to 36 and the freeze time
  // from 2.0 to 2.4.
  skill_01_data.Damage = GetValueWithUpgrade(kMineDamage, mine);
  skill_02_data.FreezeTime = GetValueWithUpgrade(kFreezeTime, freeze);
  skill_02_data.Raridus = GetValueWithUpgrade(kFreezeRaridus, freeze);
  skill_03_data.Damage = GetValueWithUpgrade(kAirstrikeDamage, airstrike);
  skill_03_data.Range = GetValueWithUpgrade(kAirstrikeRange, airstrike);
}

void SkillDataController::LoadAllSkillData() {
  LoadSkillData();
  LoadSkillsAvaiable();
  LoadUpgradeSkill();
  SetSkillWithUpgrade();
}

float SkillDataController::GetValueWithUpgrade(float value, int upgraded) const {
  // The same growth and rounding as every other upgrade of the game.
  return Master::IncreaseValues(value, upgraded, increasePercentPerUpgrade);
}

const SkillDataController::SkillData* SkillDataController::GetSkillDataByID(std::string_view skillID) const {
  for (const SkillData& s : listSkillsData) {
    if (s.SkillID == skillID) return &s;
  }
  return nullptr;
}

int SkillDataController::GetUpgradeSkillByID(std::string_view skillID) const {
  auto it = listUpgradeSkill.find(skillID);
  // Before LoadUpgradeSkill the map is empty, so any id trips this in a debug build. With asserts
  // compiled out, an unknown id reads as level 0.
  assert(it != listUpgradeSkill.end() && "only skills of the table have upgrade levels");
  return it == listUpgradeSkill.end() ? 0 : it->second;
}

int SkillDataController::GetGemRequireUpgrade(std::string_view skillID) const {
  float cost = static_cast<float>(firstGemRequireUpgrade);
  const int bought = GetUpgradeSkillByID(skillID);
  // The fraction is carried from level to level and cut only at the end: from 20 gems at 90
  // percent the prices run 20, 38, 72 (72.2), 137 (137.18).
  for (int i = 0; i < bought; ++i) cost = cost + cost * increasePercentGemPerUpgrade / 100.0f;
  return TruncateToInt(cost);
}

void SkillDataController::StoreSkillUpgrade(std::string_view skillID) {
  // Counts from the level in memory, not the stored one, so two calls without a LoadAllSkillData
  // between them store the same level.
  const int level = GetUpgradeSkillByID(skillID);
  Preferences& prefs = GamePrefs(GetWorld());
  prefs.Protected().SetInt(UpgradeKey(skillID), SaturatingAdd(level, 1));
  prefs.Save();
}

std::optional<std::vector<SkillDataController::SkillData>> SkillDataController::GetUnlockSkillAtLevel(
    int level) const {
  std::vector<SkillData> skills;
  for (const SkillData& s : listSkillsData) {
    // An exact match, unlike the availability list: this finds what is new at one level, not
    // everything open by then.
    if (s.UnlockAtLevel == level) skills.push_back(s);
  }
  if (skills.empty()) return std::nullopt;
  return skills;
}

void SkillDataController::Save(const SkillDataCollection& collection) const {
  SaveTable(collection, GetWorld().GetResources().FileOf(SkillDataCollection::kResourcePath, ".xml"));
}

}  // namespace lh
