#include "data/DataCheck.h"

#include <future>
#include <set>
#include <string>

#include "data/AchievementTable.h"
#include "data/EnemyDataController.h"
#include "data/LevelDataController.h"
#include "data/QuestDataController.h"
#include "data/SkillDataController.h"
#include "data/StringsCheck.h"
#include "data/TableFile.h"
#include "data/UnitDataController.h"
#include "engine/core/Resources.h"

namespace lh {
namespace {

using Levels = LevelDataController::LevelDataCollection;
using Enemies = EnemyDataController::EnemyDataCollection;

/// Every enemy a wave sends must have stats to take.
void CheckEnemyKinds(const TableFile<Levels>& levels, const Enemies& enemies, std::vector<DataError>& problems) {
  std::set<std::string> known;
  for (const auto& e : enemies.ListEnemiesData) known.insert(e.EnemyID);
  const auto& list = levels.table->ListLevelData;
  for (size_t l = 0; l < list.size(); ++l) {
    for (const auto& wave : list[l].ListWaves) {
      for (const auto& sequence : wave.ListSequences) {
        for (const auto& enemy : sequence.ListEnemyAtSequence) {
          if (known.contains(enemy.EnemyID)) continue;
          problems.emplace_back(levels.file, levels.lines.Of(&enemy, "EnemyID"), "EnemyID",
                                "level " + std::to_string(l + 1) + ": '" + enemy.EnemyID +
                                    "' is no kind of the enemy table");
        }
      }
    }
  }
}

}  // namespace

std::vector<DataError> DataCheck::Run(const Resources& resources) {
  // The level table is most of the reading: it is read on a thread of its own beside the rest, and
  // its problems take their place in the file order all the same.
  std::vector<DataError> levelProblems;
  std::future<TableFile<Levels>> levelsRead =
      std::async(std::launch::async, [&] { return ReadTableFile<Levels>(resources, levelProblems); });
  std::vector<DataError> problems;
  const TableFile<Enemies> enemies = ReadTableFile<Enemies>(resources, problems);
  std::vector<DataError> later;
  ReadTableFile<UnitDataController::UnitDataCollection>(resources, later);
  ReadTableFile<SkillDataController::SkillDataCollection>(resources, later);
  ReadTableFile<QuestDataController::QuestDataCollection>(resources, later);
  ReadTableFile<AchievementTable>(resources, later);
  for (DataError& problem : StringsCheck::Run(resources)) later.push_back(std::move(problem));

  const TableFile<Levels> levels = levelsRead.get();
  for (DataError& problem : levelProblems) problems.push_back(std::move(problem));
  // Kinds are matched only when both files were read as they stand.
  if (enemies.wellFormed && levels.wellFormed) CheckEnemyKinds(levels, *enemies.table, problems);
  for (DataError& problem : later) problems.push_back(std::move(problem));
  return problems;
}

}  // namespace lh
