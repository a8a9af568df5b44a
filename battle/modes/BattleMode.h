#pragma once
// Which kind of battle the "Play" scene plays: a campaign level (the level table's currentLevel), the
// daily challenge of a date, or the endless mode. Set by whatever starts the battle (the map, the
// command line) and kept across a replay of the scene; leaving the battle for the menu returns to
// the campaign. The day's rule is read here by the parts it changes (the card bars, the coins, the
// enemies' pace). The choice is held in the running game's registry, so each game starts with the
// campaign and nothing carries over to the next one.

#include <string_view>

#include "battle/modes/DailyChallenge.h"

namespace lh {

class BattleMode {
 public:
  enum class Kind { Campaign, Daily, Endless };

  static Kind Current();
  /// "campaign", "daily" or "endless", as the report names it.
  static const char* Name();
  /// The challenge being played, null outside the daily mode.
  static const DailyChallenge* Daily();

  static void PlayCampaign();
  static void PlayDaily(DailyChallenge challenge);
  static void PlayEndless();

  /// What the day's rule leaves of the game (everything, outside the daily mode).
  static bool UnitAllowed(std::string_view unitID);
  static bool SkillsAllowed();
  static int CoinFactor();
  static float EnemySpeedFactor();
};

}  // namespace lh
