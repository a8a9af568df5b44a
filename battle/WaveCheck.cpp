/*
 * Reads the level table and walks down through levels, waves and sequences to the enemies,
 * reporting those whose template file does not exist.
 */
#include "battle/WaveCheck.h"

#include <set>
#include <string>

#include "data/LevelDataController.h"
#include "data/TableFile.h"
#include "engine/core/Resources.h"

namespace lh {

std::vector<DataError> CheckWaveEnemyTemplates(const Resources& resources) {
  std::vector<DataError> ignored;  // the table's own problems are reported by its own check
  const auto levels = ReadTableFile<LevelDataController::LevelDataCollection>(resources, ignored);
  std::vector<DataError> problems;
  if (!levels.table) return problems;
  const auto& list = levels.table->ListLevelData;
  for (size_t l = 0; l < list.size(); ++l) {
    for (const auto& wave : list[l].ListWaves) {
      for (const auto& sequence : wave.ListSequences) {
        for (const auto& enemy : sequence.ListEnemyAtSequence) {
          // An EnemyID of "05" is looked up as Templates/Characters/Enemies/Enemy_05 with the
          // extension .xml.
          const std::string path = "Templates/Characters/Enemies/Enemy_" + enemy.EnemyID;
          if (resources.Exists(path, ".xml")) continue;
          // The line lookup takes the address of the record inside the table, so the loops must
          // bind by reference. Index 0 is reported as "level 1".
          problems.emplace_back(levels.file, levels.lines.Of(&enemy, "EnemyID"), "EnemyID",
                                "level " + std::to_string(l + 1) + ": enemy '" + enemy.EnemyID +
                                    "' has no template " + path);
        }
      }
    }
  }
  return problems;
}

}  // namespace lh
