/*
 * Runs a battle's waves as a chain of timed steps. SetLevelInfo picks the record for the battle's
 * mode and prepares lanes, gold and counters; StartInitEnenmy then sets the chain going. InitEnemy
 * waits for a sequence's time, and SpawnSequence places its enemies and either returns to
 * InitEnemy for the next sequence or hands over to CheckEnemyExistAndStartNewWave, which polls
 * until the field is clear and calls InitEnemy for the next wave. The chain ends when InitEnemy is
 * given an index past the end. The waits hold a handle to the spawner, so one that outlives it
 * does nothing.
 */
#include "battle/LevelController.h"

#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/modes/BattleMode.h"
#include "battle/modes/EndlessWaves.h"
#include "core/Master.h"
#include "data/EnemyDataController.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace lh {

void LevelController::Describe(ClassInfo<LevelController>& c) {}

void LevelController::Start() {
  if (!Master::Level) Master::Level = this;
  // Reads the Lane and Gameplay slots, so both must be filled before this runs; without them no
  // lanes are built or no gold is set.
  SetLevelInfo();
}

void LevelController::OnDestroy() {
  GetWorld().GetScheduler().CancelRepeats(*this);
  GetWorld().GetScheduler().StopRoutines(GetEntity());
}

void LevelController::SetLevelInfo() {
  const LevelDataController* levels = Master::LevelData.Get();
  if (!levels) {
    Log::Warning("wave spawner: no level data; the battle has no waves");
    return;
  }
  // Checked before the mode is looked at, so daily and endless battles need a valid current level
  // too.
  if (levels->currentLevel < 1 || levels->currentLevel > levels->totalLevel) {
    Log::Warning("wave spawner: level " + std::to_string(levels->currentLevel) + " is not in the level table (1.." +
                 std::to_string(levels->totalLevel) + ")");
    return;
  }
  currentWave = 0;
  metKinds_.clear();
  EnemyDataController* enemies = Master::EnemyData.Get();
  // Growth set by an earlier daily or endless battle must not carry over into this one.
  if (enemies) enemies->battleGrowthLevel.reset();
  switch (BattleMode::Current()) {
    case BattleMode::Kind::Campaign:
      currentLevelData = levels->GetLevelDataByIndex(levels->currentLevel);
      break;
    case BattleMode::Kind::Daily:
      currentLevelData = BattleMode::Daily()->level;
      if (enemies) enemies->battleGrowthLevel = BattleMode::Daily()->patternLevel - 1;
      break;
    case BattleMode::Kind::Endless:
      if (enemies)
        for (const auto& kind : enemies->listEnemyData)
          if (enemies->IsEnemyUnlock(kind.EnemyID)) metKinds_.push_back(kind.EnemyID);
      currentLevelData = EndlessWaves::Field();
      // Only the first wave exists at the start; StartWave adds the others one at a time from the
      // same metKinds_.
      currentLevelData.ListWaves.push_back(EndlessWaves::MakeWave(1, metKinds_));
      break;
  }
  totalWaves = static_cast<int>(currentLevelData.ListWaves.size());
  totalSequences = 0;
  for (const auto& wave : currentLevelData.ListWaves) totalSequences += static_cast<int>(wave.ListSequences.size());
  totalSequenceIndex = 0;
  if (LaneController* lane = Master::Lane.Get())
    lane->SetLane(currentLevelData.NumberOfLanes, currentLevelData.NumberOfPositionsCanBuildUnitInLane);
  if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->gold = currentLevelData.InitialGold;
}

void LevelController::StartInitEnenmy() { InitEnemy(0, 0); }

void LevelController::InitEnemy(int waveIndex, int sequenceIndexOfWave) {
  const auto& waves = currentLevelData.ListWaves;
  // With 3 waves, the call for index 3 after the last one stops here. A wave without sequences
  // stops the chain just below, so each wave needs at least one.
  if (waveIndex < 0 || waveIndex >= static_cast<int>(waves.size())) return;
  const auto& sequences = waves[waveIndex].ListSequences;
  if (sequenceIndexOfWave < 0 || sequenceIndexOfWave >= static_cast<int>(sequences.size())) return;
  isCheckingEnemyExistToStartNewWave = false;
  if (sequenceIndexOfWave == 0) currentWaveIndex = waveIndex;
  Handle<LevelController> self(this);
  // Time counts from this call, not from the wave's start: sequences with times 2 and 3 arrive
  // after 2 and 5 seconds.
  Master::WaitAndDo(
      sequences[sequenceIndexOfWave].Time,
      [self, waveIndex, sequenceIndexOfWave] {
        if (LevelController* level = self.Get()) level->SpawnSequence(waveIndex, sequenceIndexOfWave);
      },
      &GetEntity(), false);
}

void LevelController::SpawnSequence(int waveIndex, int sequenceIndexOfWave) {
  totalSequenceIndex = totalSequenceIndex + 1;
  // Has to come before the reference below is taken and before enemies are placed: in the endless
  // mode it sets their growth and appends a wave, which may move ListWaves in memory.
  if (sequenceIndexOfWave == 0) StartWave(waveIndex + 1);
  const auto& sequences = currentLevelData.ListWaves[waveIndex].ListSequences;
  for (const auto& enemy : sequences[sequenceIndexOfWave].ListEnemyAtSequence) SpawnEnemy(enemy);
  const int next = sequenceIndexOfWave + 1;
  if (next < static_cast<int>(sequences.size())) {
    InitEnemy(waveIndex, next);
  } else if (!isCheckingEnemyExistToStartNewWave) {
    CheckEnemyExistAndStartNewWave(waveIndex, next);
  }
}

Entity* LevelController::SpawnEnemy(const LevelDataController::EnemyAtSequence& enemy) {
  GameplayController* gameplay = Master::Gameplay.Get();
  LaneController* lane = Master::Lane.Get();
  if (!gameplay || !lane) return nullptr;
  const Template* pattern = Master::GetEnemyTemplateByID(enemy.EnemyID);
  if (!pattern) {
    Log::Warning("wave spawner: enemy \"" + enemy.EnemyID + "\" has no template; skipped");
    return nullptr;
  }
  const EnemyDataController* enemyData = Master::EnemyData.Get();
  if (enemyData && !enemyData->GetEnemyDataByID(enemy.EnemyID)) {
    Log::Warning("wave spawner: enemy \"" + enemy.EnemyID + "\" is not in the enemy table; skipped");
    return nullptr;
  }
  auto laneEntity = lane->positionOfLane.find(enemy.Lane);
  if (laneEntity == lane->positionOfLane.end() || !laneEntity->second) {
    Log::Warning("wave spawner: enemy \"" + enemy.EnemyID + "\" walks in lane " + std::to_string(enemy.Lane) +
                 ", which this level does not have; skipped");
    return nullptr;
  }
  const Entity* rightMark = gameplay->outOfScreenPos[GameplayController::Right].Get();
  Entity* spawned = GetWorld().Instantiate(*pattern, gameplay->enemiesRoot.Get());
  if (!spawned) return nullptr;
  // The lane's y is local to the lanes' root, so enemiesRoot has to line up with that root for the
  // enemy to stand in its lane. A lane at y 120 gives 90.
  spawned->SetLocalPosition({rightMark ? rightMark->LocalPosition().x : 0.0f,
                             laneEntity->second->LocalPosition().y - kEnemyOffsetBelowLane});
  if (EnemyController* controller = spawned->GetComponent<EnemyController>())
    controller->status.CurrentLane = enemy.Lane;
  lane->SetCharacterAtLane(spawned, enemy.Lane);
  ++enemiesSpawned;
  return spawned;
}

void LevelController::CheckEnemyExistAndStartNewWave(int waveIndex, int sequenceIndex) {
  isCheckingEnemyExistToStartNewWave = true;
  Handle<LevelController> self(this);
  Master::WaitAndDo(
      kTimeCheckEnemyExist,
      [self, waveIndex, sequenceIndex] {
        LevelController* level = self.Get();
        if (!level) return;
        const LaneController* lane = Master::Lane.Get();
        // Without a lane controller the field counts as clear. If the last enemy goes 1.2 s after
        // the polling began, the poll at 1.5 s notices it.
        if (lane && lane->isExistCharacterByTagInAllLane("Enemy")) {
          level->CheckEnemyExistAndStartNewWave(waveIndex, sequenceIndex);
        } else {
          level->InitEnemy(waveIndex + 1, 0);
        }
      },
      &GetEntity(), false);
}

void LevelController::StartWave(int wave) {
  currentWave = wave;
  if (BattleMode::Current() != BattleMode::Kind::Endless) return;
  // Enemies of the endless mode grow with the wave; the next wave is known before this one ends,
  // so the field is never clear of sequences still to come and the battle ends only in a loss.
  if (EnemyDataController* enemies = Master::EnemyData.Get())
    enemies->battleGrowthLevel = EndlessWaves::GrowthLevel(wave);
  // Wave 1 with one wave in the list adds wave 2 at index 1, where InitEnemy will look for it; a
  // wave already made is not made again.
  if (wave < static_cast<int>(currentLevelData.ListWaves.size())) return;
  currentLevelData.ListWaves.push_back(EndlessWaves::MakeWave(wave + 1, metKinds_));
  totalWaves = static_cast<int>(currentLevelData.ListWaves.size());
  totalSequences += static_cast<int>(currentLevelData.ListWaves.back().ListSequences.size());
}

}  // namespace lh
