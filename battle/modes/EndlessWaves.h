#pragma once
// The endless mode's field and its waves, which grow without end. Wave n (from 1) sends
//   enemies(n)   = 4 + 2n                       (6, 8, 10, ...)
//   sequences(n) = min(3 + floor((n - 1) / 5), 6)
// spread evenly over its sequences, the remainder one each to the last ones (so no sequence carries
// fewer than the one before), each enemy grown
// as in campaign level 15 + n (growthLevel(n) = 14 + n steps of the per-level growth). The first
// sequence of wave 1 comes 5 s after the start, the first of every later wave 4 s after the field is
// clear, and the others max(3, 8 - 0.25 (n - 1)) s apart. Kinds and lanes come from the game's own
// random source seeded with the wave's number, among the kinds the player has met; so a wave is the
// same in every run of the same player. docs/game-data.md states the same.

#include <string>
#include <vector>

#include "data/LevelDataController.h"

namespace lh {

class EndlessWaves {
 public:
  static constexpr int kLanes = 5;
  static constexpr int kPositionsPerLane = 7;
  static constexpr int kUnitsAllowedDead = 6;
  static constexpr int kInitialGold = 400;
  /// The endless mode opens once this campaign level is won.
  static constexpr int kUnlockLevel = 15;
  /// Stars paid per kWavesPerMilestone waves cleared in a run.
  static constexpr int kStarsPerMilestone = 10;
  static constexpr int kWavesPerMilestone = 5;

  static int EnemyCount(int wave) { return 4 + 2 * wave; }
  static int SequenceCount(int wave);
  /// Growth steps of wave `wave`'s enemies (as EnemyDataController::UpgradeEnemy counts them).
  static int GrowthLevel(int wave) { return 14 + wave; }
  /// Seconds before sequence `sequence` (from 0) of wave `wave`.
  static float SequenceTime(int wave, int sequence);
  /// Stars of a run that reached wave `reached` (lost in it): the full milestones of the waves cleared.
  static int StarsForRun(int reached);

  /// The field, with no waves yet.
  static LevelDataController::LevelData Field();
  /// Wave `wave` (from 1) of kinds drawn from `metKinds` (none met: the shambler, "01").
  static LevelDataController::Waves MakeWave(int wave, const std::vector<std::string>& metKinds);
};

}  // namespace lh
