/*
 * Books the outcome of a daily or endless battle in the mode records, then adds any reward to the
 * player's stats with a saturating sum.
 */
#include "battle/modes/ModeResult.h"

#include "battle/modes/BattleMode.h"
#include "battle/modes/EndlessWaves.h"
#include "progress/ModeRecords.h"
#include "core/Master.h"
#include "data/Saturate.h"
#include "data/StoredInt.h"
#include "progress/StatsController.h"

namespace lh {

ModeReward RecordModeResult(World& world, bool won, int waveReached) {
  ModeReward reward;
  ModeRecords records(GamePrefs(world));
  StatsController* stats = Master::Stats.Get();
  switch (BattleMode::Current()) {
    case BattleMode::Kind::Campaign:
      break;
    case BattleMode::Kind::Daily:
      // A loss never reaches RecordDailyWin, so it cannot use up the day's reward. Daily() is not
      // null here, since PlayDaily stores the kind and the challenge together.
      if (won && records.RecordDailyWin(BattleMode::Daily()->date)) {
        reward.gems = DailyChallenge::kGemReward;
        if (stats) stats->SetGem(SaturatingAdd(stats->Gem(), reward.gems));
      }
      break;
    case BattleMode::Kind::Endless:
      records.RecordEndlessWave(waveReached);
      reward.stars = EndlessWaves::StarsForRun(waveReached);
      if (stats && reward.stars > 0) stats->SetStar(SaturatingAdd(stats->Star(), reward.stars));
      break;
  }
  return reward;
}

}  // namespace lh
