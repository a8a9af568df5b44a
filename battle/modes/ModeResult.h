#pragma once
// The end of a daily or endless battle, as the result dialog records it in place of a campaign
// level's stars: the day's first daily win pays DailyChallenge::kGemReward gems and records the day;
// an endless run pays EndlessWaves::StarsForRun stars and raises the best wave. Both pay through the
// player's stats like a campaign win, so the gem and star quests count them.

namespace lh {

class World;

struct ModeReward {
  int stars = 0;
  int gems = 0;
};

/// Records the battle that just ended in the current mode (nothing in the campaign).
ModeReward RecordModeResult(World& world, bool won, int waveReached);

}  // namespace lh
