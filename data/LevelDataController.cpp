/*
 * Holds the campaign's level table and the player's progress through it. Loading numbers the
 * levels by their place in the file, counts them and then reads the highest level won from the
 * protected preferences. Stars are not cached: each query goes to the preferences, while lastLevel
 * is a field that SetLastLevel keeps in step with its stored value. Check walks levels, waves,
 * sequences and enemies, naming the place of each problem by numbers counted from 1.
 */
#include "data/LevelDataController.h"

#include <cassert>

#include "core/Master.h"
#include "data/QuestDataController.h"
#include "data/StoredInt.h"
#include "data/TableFile.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"

namespace lh {
namespace {

std::string StarKey(int level) { return "StarAtLevel_" + std::to_string(level); }

}  // namespace

void LevelDataController::EnemyAtSequence::Describe(XmlSchema<EnemyAtSequence>& s) {
  s.Field("EnemyID", &EnemyAtSequence::EnemyID);
  s.Field("Lane", &EnemyAtSequence::Lane);
}

void LevelDataController::Sequences::Describe(XmlSchema<Sequences>& s) {
  s.Field("Time", &Sequences::Time);
  s.List("Enemies", "Enemy", &Sequences::ListEnemyAtSequence);
}

void LevelDataController::Waves::Describe(XmlSchema<Waves>& s) {
  s.List("Sequences", "Sequence", &Waves::ListSequences);
}

void LevelDataController::LevelData::Describe(XmlSchema<LevelData>& s) {
  // Optional because LoadLevelData overwrites it with the level's position in the list.
  s.Field("LevelIndex", &LevelData::LevelIndex).Optional();
  s.Field("NumberOfLanes", &LevelData::NumberOfLanes);
  s.Field("NumberOfPositionsCanBuildUnitInLane", &LevelData::NumberOfPositionsCanBuildUnitInLane);
  s.Field("NumberOfUnitsAllowedDead", &LevelData::NumberOfUnitsAllowedDead);
  s.Field("InitialGold", &LevelData::InitialGold);
  s.List("Waves", "Wave", &LevelData::ListWaves);
}

void LevelDataController::LevelDataCollection::Describe(XmlSchema<LevelDataCollection>& s) {
  s.List("Levels", "Level", &LevelDataCollection::ListLevelData);
}

void LevelDataController::LevelDataCollection::Check(const LevelDataCollection& table, const XmlLines& lines,
                                                     const std::string& file, std::vector<DataError>& problems) {
  if (table.ListLevelData.empty()) {
    problems.emplace_back(file, lines.Of(&table), "Levels", "the table holds no level");
    return;
  }
  // The record is an untyped pointer because levels, waves, sequences and enemies all report
  // through here; its address and the field name are what the line lookup goes by.
  auto problem = [&](const void* record, const char* field, const std::string& where, const std::string& text) {
    problems.emplace_back(file, lines.Of(record, field), field, where + ": " + text);
  };
  for (size_t l = 0; l < table.ListLevelData.size(); ++l) {
    const LevelData& level = table.ListLevelData[l];
    const std::string name = "level " + std::to_string(l + 1);
    if (level.NumberOfLanes < 1) problem(&level, "NumberOfLanes", name, "a level needs at least one lane");
    if (level.NumberOfPositionsCanBuildUnitInLane < 1)
      problem(&level, "NumberOfPositionsCanBuildUnitInLane", name, "a lane needs at least one build position");
    if (level.NumberOfUnitsAllowedDead < 1)
      problem(&level, "NumberOfUnitsAllowedDead", name, "must be at least 1 (it divides the star rating)");
    if (level.InitialGold < 0) problem(&level, "InitialGold", name, "must not be negative");
    if (level.ListWaves.empty()) problem(&level, "Waves", name, "a level needs at least one wave");
    for (size_t w = 0; w < level.ListWaves.size(); ++w) {
      const Waves& wave = level.ListWaves[w];
      const std::string waveName = name + ", wave " + std::to_string(w + 1);
      if (wave.ListSequences.empty())
        problem(&wave, "Sequences", waveName, "a wave without sequences stops every later wave");
      for (size_t q = 0; q < wave.ListSequences.size(); ++q) {
        const Sequences& sequence = wave.ListSequences[q];
        const std::string sequenceName = waveName + ", sequence " + std::to_string(q + 1);
        if (sequence.Time < 0) problem(&sequence, "Time", sequenceName, "a wait cannot be negative");
        if (sequence.ListEnemyAtSequence.empty())
          problem(&sequence, "Enemies", sequenceName, "a sequence needs at least one enemy");
        for (const EnemyAtSequence& enemy : sequence.ListEnemyAtSequence) {
          // Lanes count from 1: in a level of 5 lanes, 5 passes while 0 and 6 are reported. If
          // NumberOfLanes itself is 0, each enemy of the level is reported as well.
          if (enemy.Lane < 1 || enemy.Lane > level.NumberOfLanes)
            problem(&enemy, "Lane", sequenceName,
                    "lane " + std::to_string(enemy.Lane) + " is outside 1.." + std::to_string(level.NumberOfLanes));
          if (enemy.EnemyID.empty()) problem(&enemy, "EnemyID", sequenceName, "an enemy needs its kind");
        }
      }
    }
  }
}

void LevelDataController::Describe(ClassInfo<LevelDataController>& c) {
  c.Field("currentLevel", &LevelDataController::currentLevel);
}

// A second controller leaves the slot to the first but still loads a table and progress of its
// own.
void LevelDataController::Awake() {
  if (!Master::LevelData) Master::LevelData = this;
  LoadLevelData();
}

void LevelDataController::LoadLevelData() {
  levelDataCollection = LoadTable<LevelDataCollection>(GetWorld().GetResources());
  // Position decides the number, whatever the file says, because GetLevelDataByIndex finds a level
  // at index - 1. The third record becomes level 3.
  for (size_t i = 0; i < levelDataCollection.ListLevelData.size(); ++i)
    levelDataCollection.ListLevelData[i].LevelIndex = static_cast<int>(i) + 1;
  totalLevel = static_cast<int>(levelDataCollection.ListLevelData.size());
  // Has to follow the totalLevel assignment, since the count is passed to this read.
  lastLevel = ReadStoredInt(GamePrefs(GetWorld()).Protected(), "LastLevel", 0, totalLevel);
}

const LevelDataController::LevelData& LevelDataController::GetLevelDataByIndex(int levelIndex) const {
  // The assert stops a wrong index in debug builds; where asserts are compiled out, at() still
  // throws std::out_of_range. The returned reference points into the table, so do not keep it
  // across a reload.
  assert(levelIndex >= 1 && levelIndex <= totalLevel && "callers pass a level of the table");
  return levelDataCollection.ListLevelData.at(static_cast<size_t>(levelIndex - 1));
}

int LevelDataController::GetStarAtLevel(int level) const {
  return ReadStoredInt(GamePrefs(GetWorld()).Protected(), StarKey(level), 0, 3);
}

// Stores the given count even when it is lower than the one kept, so a caller that wants the best
// result has to compare with GetStarAtLevel first.
void LevelDataController::SetStarAtLevel(int level, int star) {
  Preferences& prefs = GamePrefs(GetWorld());
  prefs.Protected().SetInt(StarKey(level), star);
  prefs.Save();
}

void LevelDataController::SetLastLevel(int level) {
  // A level already reached is ignored: with lastLevel 7, a call with 5 changes nothing, while a
  // call with 8 stores 8 and then sets the progress of quest "02" to 8. The quest step is skipped
  // when no quest controller is registered.
  if (level <= lastLevel) return;
  lastLevel = level;
  Preferences& prefs = GamePrefs(GetWorld());
  prefs.Protected().SetInt("LastLevel", lastLevel);
  prefs.Save();
  if (QuestDataController* quests = Master::QuestData.Get()) quests->SetProgressValue("02", lastLevel);
}

// Stars stored for levels above lastLevel are left out, and with lastLevel 0 the loop does not run
// and the total is 0.
int LevelDataController::GetTotalStarAtLevelsGot() const {
  int total = 0;
  for (int n = 1; n <= lastLevel; ++n) total += GetStarAtLevel(n);
  return total;
}

void LevelDataController::Save(const LevelDataCollection& collection) const {
  SaveTable(collection, GetWorld().GetResources().FileOf(LevelDataCollection::kResourcePath, ".xml"));
}

// Levels up to 15 are stage 1, 16 to 29 are stage 2, and 30 onward are stage 3. There is no range
// check, so 0 also gives 1.
int LevelDataController::StageOfLevel(int level) {
  if (level < 16) return 1;
  if (level < 30) return 2;
  return 3;
}

}  // namespace lh
