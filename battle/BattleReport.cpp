#include "battle/BattleReport.h"

#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/LevelController.h"
#include "battle/units/BattleRecord.h"
#include "core/Master.h"
#include "data/LevelDataController.h"

namespace lh {

nlohmann::json BattleReport() {
  const LevelDataController* levels = Master::LevelData.Get();
  const GameplayController* gameplay = Master::Gameplay.Get();
  const LevelController* level = Master::Level.Get();
  const LaneController* lane = Master::Lane.Get();

  std::string state = "none";
  std::string result = "none";
  if (gameplay) {
    state = Master::isLevelComplete ? "ended" : Master::isGameStart ? "running" : "preparing";
    if (Master::isLevelComplete) result = gameplay->IsLost() ? "lost" : "won";
  }
  const int spawned = level ? level->enemiesSpawned : 0;
  const int escaped = gameplay ? gameplay->zombiesEscaped : 0;
  const int alive = lane ? lane->CountCharactersByTag("Enemy") : 0;
  nlohmann::json report = {
      {"level", levels ? levels->currentLevel : 0},
      {"state", state},
      {"result", result},
      {"gold", gameplay ? gameplay->gold : 0},
      {"unitsDead", gameplay ? gameplay->unitsDead : 0},
      {"zombiesEscaped", escaped},
      {"enemiesSpawned", spawned},
      {"enemiesKilled", spawned - escaped - alive},
      {"enemiesAlive", alive},
      {"totalSequences", level ? level->totalSequences : 0},
      {"totalSequenceIndex", level ? level->totalSequenceIndex : 0},
      {"unitsPlaced", BattleRecord::UnitsPlaced()},
      {"unitsAlive", lane ? lane->CountCharactersByTag("Unit") : 0},
      {"goldCollected", gameplay ? gameplay->goldCollected : 0},
  };
  // The stars of a win, once the result has recorded them.
  if (const int stars = BattleRecord::Stars(); stars >= 0) report["stars"] = stars;
  return report;
}

bool BattleResultRecorded() {
  return Master::Gameplay.Get() && Master::isLevelComplete && BattleRecord::ResultShown();
}

}  // namespace lh
