/*
 * Works out the stars and gems for a won level, growing a base amount by level and then by stars
 * earned. The amount is added to the player's total when a StatsController exists, whose setter
 * saves at once, and is returned either way.
 */
#include "progress/RewardController.h"

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "data/Saturate.h"
#include "progress/StatsController.h"

namespace lh {

int RewardController::GetStarReward(int level, int starGotAtLevel) {
  const int a = TruncateToInt(Master::IncreaseValues(static_cast<float>(starFirst), level, increaseStarPercentPerLevel));
  const int stars =
      TruncateToInt(Master::IncreaseValues(static_cast<float>(a), starGotAtLevel, increaseStarPercentPerStarGot));
  if (StatsController* stats = Master::Stats.Get()) stats->SetStar(SaturatingAdd(stats->Star(), stars));
  return stars;
}

int RewardController::GetGemReward(int level, int starGotAtLevel) {
  // Unlike the stars, the level growth is kept as a float here.
  const float a = Master::IncreaseValues(static_cast<float>(gemFirst), level,
                                         static_cast<float>(increaseGemPercenetPerLevel));
  const float b = Master::IncreaseValues(a, starGotAtLevel, increaseGemPercentPerStarGot);
  const LevelDataController* levels = Master::LevelData.Get();
  // With lastLevel 4, level 5 pays in full and level 4 pays the replay share; were lastLevel
  // already 5, level 5 would count as a replay.
  const bool firstClear = !levels || levels->lastLevel < level;
  const float r = firstClear ? b : b * kReplayGemFactor;
  const int gems = TruncateToInt(r);
  if (StatsController* stats = Master::Stats.Get()) stats->SetGem(SaturatingAdd(stats->Gem(), gems));
  return gems;
}

}  // namespace lh
