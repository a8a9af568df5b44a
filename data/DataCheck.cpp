#include "data/DataCheck.h"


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
  std::vector<DataError> problems;
  const TableFile<Enemies> enemies = ReadTableFile<Enemies>(resources, problems);
  const TableFile<Levels> levels = ReadTableFile<Levels>(resources, problems);
  // Kinds are matched only when both files were read as they stand.
  if (enemies.wellFormed && levels.wellFormed) CheckEnemyKinds(levels, *enemies.table, problems);
  ReadTableFile<UnitDataController::UnitDataCollection>(resources, problems);
  ReadTableFile<SkillDataController::SkillDataCollection>(resources, problems);
  ReadTableFile<QuestDataController::QuestDataCollection>(resources, problems);
  ReadTableFile<AchievementTable>(resources, problems);
  for (DataError& problem : StringsCheck::Run(resources)) problems.push_back(std::move(problem));
  return problems;
}

}  // namespace lh
