// The endless mode's waves grow as docs/game-data.md states, over the first 30 waves: 4 + 2n
// enemies in min(3 + floor((n - 1) / 5), 6) sequences that never shrink within a wave, grown as in
// campaign level 15 + n, drawn only from the kinds the player has met, in the five lanes.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/modes/EndlessWaves.h"

namespace lh::test {
namespace {

std::vector<int> SequenceSizes(const LevelDataController::Waves& wave) {
  std::vector<int> sizes;
  for (const auto& sequence : wave.ListSequences) sizes.push_back(static_cast<int>(sequence.ListEnemyAtSequence.size()));
  return sizes;
}

struct WaveCase {
  int wave;
  std::vector<int> sizes;  ///< enemies per sequence, worked out by hand from the stated formula
  float gap;               ///< seconds between two sequences after the first
};
void PrintTo(const WaveCase& c, std::ostream* out) { *out << "wave " << c.wave; }

class EndlessWaveTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(EndlessWaveTest, SpreadsItsEnemiesAsStated) {
  const WaveCase& c = GetParam();
  const auto wave = EndlessWaves::MakeWave(c.wave, {"01", "02"});
  EXPECT_EQ(SequenceSizes(wave), c.sizes);
  EXPECT_FLOAT_EQ(wave.ListSequences[0].Time, c.wave == 1 ? 5.0f : 4.0f);
  for (std::size_t s = 1; s < wave.ListSequences.size(); ++s) EXPECT_FLOAT_EQ(wave.ListSequences[s].Time, c.gap);
}

INSTANTIATE_TEST_SUITE_P(Endless, EndlessWaveTest,
                         ::testing::Values(WaveCase{1, {2, 2, 2}, 8.0f}, WaveCase{2, {2, 3, 3}, 7.75f},
                                           WaveCase{5, {4, 5, 5}, 7.0f}, WaveCase{6, {4, 4, 4, 4}, 6.75f},
                                           WaveCase{11, {5, 5, 5, 5, 6}, 5.5f},
                                           WaveCase{21, {7, 7, 8, 8, 8, 8}, 3.0f},
                                           WaveCase{30, {10, 10, 11, 11, 11, 11}, 3.0f}));

TEST(EndlessWaves, TheFirstThirtyWavesFollowTheFormula) {
  const std::vector<std::string> met = {"01", "02", "04"};
  int previous = 0;
  for (int n = 1; n <= 30; ++n) {
    const auto wave = EndlessWaves::MakeWave(n, met);
    const std::vector<int> sizes = SequenceSizes(wave);
    int enemies = 0;
    for (std::size_t s = 0; s < sizes.size(); ++s) {
      enemies += sizes[s];
      if (s > 0) {
        EXPECT_GE(sizes[s], sizes[s - 1]) << "wave " << n;
      }
    }
    EXPECT_EQ(enemies, 4 + 2 * n) << "wave " << n;
    EXPECT_GT(enemies, previous) << "wave " << n;
    previous = enemies;
    EXPECT_EQ(static_cast<int>(sizes.size()), std::min(3 + (n - 1) / 5, 6)) << "wave " << n;
    EXPECT_EQ(EndlessWaves::GrowthLevel(n), 14 + n);
    std::set<std::string> kinds;
    for (const auto& sequence : wave.ListSequences) {
      for (const auto& enemy : sequence.ListEnemyAtSequence) {
        kinds.insert(enemy.EnemyID);
        EXPECT_GE(enemy.Lane, 1);
        EXPECT_LE(enemy.Lane, EndlessWaves::kLanes);
      }
    }
    for (const std::string& kind : kinds) EXPECT_TRUE(kind == "01" || kind == "02" || kind == "04") << kind;
    // The same wave for the same player, run after run.
    EXPECT_EQ(wave, EndlessWaves::MakeWave(n, met));
  }
}

TEST(EndlessWaves, APlayerWhoMetNoKindMeetsTheShambler) {
  for (const auto& sequence : EndlessWaves::MakeWave(3, {}).ListSequences)
    for (const auto& enemy : sequence.ListEnemyAtSequence) EXPECT_EQ(enemy.EnemyID, "01");
}

TEST(EndlessWaves, StarsComeForEachFiveWavesCleared) {
  EXPECT_EQ(EndlessWaves::StarsForRun(0), 0);
  EXPECT_EQ(EndlessWaves::StarsForRun(5), 0);   // lost in wave 5: four cleared
  EXPECT_EQ(EndlessWaves::StarsForRun(6), 10);  // five cleared
  EXPECT_EQ(EndlessWaves::StarsForRun(16), 30);
}

}  // namespace
}  // namespace lh::test
