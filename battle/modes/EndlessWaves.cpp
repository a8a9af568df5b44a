/*
 * Computes endless waves from the wave number and the kinds met, keeping no state between calls.
 * MakeWave takes its counts and times from the small formulas, then fills the sequences in order.
 * Field gives the ground without waves, and StarsForRun turns the wave reached into pay.
 */
#include "battle/modes/EndlessWaves.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace lh {

// Waves 1 to 5 have 3 sequences, wave 6 has 4, and from wave 16 the cap of 6 holds.
int EndlessWaves::SequenceCount(int wave) { return std::min(3 + (wave - 1) / 5, 6); }

float EndlessWaves::SequenceTime(int wave, int sequence) {
  if (sequence == 0) return wave == 1 ? 5.0f : 4.0f;
  // The gap shrinks from 8 s at wave 1 to the 3 s floor at wave 21.
  return std::max(3.0f, 8.0f - 0.25f * static_cast<float>(wave - 1));
}

int EndlessWaves::StarsForRun(int reached) {
  const int cleared = std::max(0, reached - 1);
  // Dividing first drops a part milestone: reaching wave 13 clears 12, which pays 2 * 10 = 20
  // stars.
  return cleared / kWavesPerMilestone * kStarsPerMilestone;
}

LevelDataController::LevelData EndlessWaves::Field() {
  LevelDataController::LevelData field;
  field.NumberOfLanes = kLanes;
  field.NumberOfPositionsCanBuildUnitInLane = kPositionsPerLane;
  field.NumberOfUnitsAllowedDead = kUnitsAllowedDead;
  field.InitialGold = kInitialGold;
  return field;
}

LevelDataController::Waves EndlessWaves::MakeWave(int wave, const std::vector<std::string>& metKinds) {
  static const std::vector<std::string> kFirstKind = {"01"};
  const std::vector<std::string>& kinds = metKinds.empty() ? kFirstKind : metKinds;
  Random random(static_cast<std::uint64_t>(wave));
  const int enemies = EnemyCount(wave);
  const int sequences = SequenceCount(wave);
  LevelDataController::Waves made;
  // In wave 2, 8 enemies over 3 sequences split as 2, 3, 3.
  for (int s = 0; s < sequences; ++s) {
    LevelDataController::Sequences sequence;
    sequence.Time = SequenceTime(wave, s);
    // The remainder goes to the last sequences, so the pressure rises within the wave.
    const int count = enemies / sequences + (s >= sequences - enemies % sequences ? 1 : 0);
    for (int e = 0; e < count; ++e) {
      // Kind is drawn before lane; swapping the draws would change every wave.
      const std::string& kind = kinds[random.Range(0, static_cast<int>(kinds.size()))];
      sequence.ListEnemyAtSequence.push_back({kind, random.Range(1, kLanes + 1)});
    }
    made.ListSequences.push_back(std::move(sequence));
  }
  return made;
}

}  // namespace lh
