#pragma once
// The wave spawner: turns the current level's record into enemies on the field. It builds the lanes
// and sets the starting gold, then walks through the waves and their sequences. Each sequence waits
// its own Time (game seconds) and then places all its enemies at the right edge of their lanes; the
// next sequence of the wave is scheduled at that moment. After a wave's last sequence the spawner
// polls every 0.5 s for a field clear of enemies and only then begins the next wave. Published in the
// registry's Level slot when it becomes active; lives with the battle scene, and its pending steps
// die with it.
//
// totalSequenceIndex counts the sequences sent so far; it rises when a sequence's time is up, before
// its enemies exist, so the HUD's progress bar is full when the last sequence arrives.

#include <string>
#include <vector>

#include "data/LevelDataController.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class Entity;

class LevelController : public Component {
 public:
  /// Seconds of game time between two polls for a clear field.
  static constexpr float kTimeCheckEnemyExist = 0.5f;
  /// Enemies stand this many virtual pixels below the middle of their lane.
  static constexpr float kEnemyOffsetBelowLane = 30.0f;

  /// The record of the level being played.
  LevelDataController::LevelData currentLevelData;
  int totalWaves = 0;
  /// Sequences over all waves of the level.
  int totalSequences = 0;
  /// Sequences sent so far in this battle.
  int totalSequenceIndex = 0;
  /// True while the spawner polls for a clear field before the next wave.
  bool isCheckingEnemyExistToStartNewWave = false;
  /// Enemies placed on the field so far.
  int enemiesSpawned = 0;
  /// The wave begun last (0-based; its first sequence is on its way), -1 before the first. The HUD's
  /// wave preview follows it.
  int currentWaveIndex = -1;
  /// The wave whose enemies are coming (from 1); 0 before the first sequence.
  int currentWave = 0;

  static void Describe(ClassInfo<LevelController>& c);
  void Start() override;
  void OnDestroy() override;

  /// Takes the current level's record, counts its waves and sequences, builds the lanes and sets the
  /// battle's starting gold.
  void SetLevelInfo();
  /// Starts the first wave.
  void StartInitEnenmy();
  /// Schedules sequence `sequenceIndexOfWave` of wave `waveIndex` (0-based); nothing past the end.
  void InitEnemy(int waveIndex, int sequenceIndexOfWave);
  /// Polls for a clear field every 0.5 s, then starts the wave after `waveIndex`.
  void CheckEnemyExistAndStartNewWave(int waveIndex, int sequenceIndex);

 private:
  /// The sequence's time is up: count it, place its enemies, go on within the wave.
  void SpawnSequence(int waveIndex, int sequenceIndexOfWave);
  /// Wave `wave` (from 1) begins; in the endless mode its enemies' growth is set and the next wave made.
  void StartWave(int wave);
  /// The enemy kinds the player had met when the endless battle began.
  std::vector<std::string> metKinds_;
  /// One enemy of a sequence at the right edge of its lane; a kind without a template or data is
  /// logged and skipped.
  Entity* SpawnEnemy(const LevelDataController::EnemyAtSequence& enemy);
};

}  // namespace lh
