#pragma once
// The gems and stars paid for winning a level. The gems are full only for a level won for the first
// time; a replay pays 0.3 of them.

namespace lh {

class RewardController {
 public:
  static constexpr int starFirst = 50;
  /// Star growth per level index, percent.
  static constexpr float increaseStarPercentPerLevel = 10.0f;
  /// Star growth per star earned in the win, percent.
  static constexpr float increaseStarPercentPerStarGot = 15.0f;
  static constexpr int gemFirst = 3;
  /// Gem growth per level index, whole percent.
  static constexpr int increaseGemPercenetPerLevel = 5;
  /// Gem growth per star earned in the win, percent.
  static constexpr float increaseGemPercentPerStarGot = 10.0f;
  /// Share of the gems paid for a level cleared before.
  static constexpr float kReplayGemFactor = 0.3f;

  /// Stars for winning `level` with `starGotAtLevel` stars, added to the player's stars.
  static int GetStarReward(int level, int starGotAtLevel);
  /// Gems for winning `level` with `starGotAtLevel` stars, added to the player's gems. Call it
  /// before the level is recorded as reached.
  static int GetGemReward(int level, int starGotAtLevel);
};

}  // namespace lh
