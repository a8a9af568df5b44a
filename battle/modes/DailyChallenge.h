#pragma once
// The daily challenge: one level made from the date alone, the same for every player on that day.
// The date's text "YYYY-MM-DD" is hashed (64-bit FNV-1a) into the seed of the game's own random
// source, which picks a campaign level of the late first stage as the pattern (its field, gold and
// wave rhythm), swaps its lanes about, shuffles each wave's enemies over that wave's sequences, and
// picks the one rule that changes the day's play. Nothing of the player's save goes in, so two players on the same day
// meet the same battle.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/LevelDataController.h"

namespace lh {

struct DailyChallenge {
  /// The rule that changes the day's play.
  enum class Rule {
    // Every rule but the double coins adds kRuleGold to the starting gold.
    TwoUnitKinds,   ///< only two unit kinds can be placed
    FasterEnemies,  ///< enemies walk kEnemySpeedFactor times as fast
    NoSkills,       ///< the skill cards are locked
    DoubleCoins,    ///< every coin pays twice its gold
  };
  static constexpr int kRules = 4;
  /// The daily challenge opens once this campaign level is won.
  static constexpr int kUnlockLevel = 10;
  /// The pattern level is one of these campaign levels, all open to a player who won kUnlockLevel.
  static constexpr int kFirstPatternLevel = 6;
  static constexpr int kLastPatternLevel = 10;
  static constexpr float kEnemySpeedFactor = 1.3f;
  /// Gold added to the pattern's starting gold under every rule but Rule::DoubleCoins.
  static constexpr int kRuleGold = 50;
  /// Gems paid for the first win of a day.
  static constexpr int kGemReward = 5;

  std::string date;  ///< "YYYY-MM-DD"
  Rule rule = Rule::DoubleCoins;
  /// The campaign level the challenge is patterned on; its enemies grow as in that level.
  int patternLevel = kFirstPatternLevel;
  /// With Rule::TwoUnitKinds: the two unit ids that may be placed, the first open kind and one other.
  std::vector<std::string> unitKinds;
  LevelDataController::LevelData level;

  bool AllowsUnit(std::string_view unitID) const;
  bool operator==(const DailyChallenge&) const = default;
};

/// The seed of a date's challenge: FNV-1a (64 bit) of the date's text.
std::uint64_t DailySeed(std::string_view date);

/// The challenge of `date` ("YYYY-MM-DD") built from the campaign's level table (which must hold
/// kLastPatternLevel levels) and the unit kinds open at kUnlockLevel, in the unit table's order (at
/// least one). std::invalid_argument when either is short.
DailyChallenge MakeDailyChallenge(std::string_view date, const LevelDataController::LevelDataCollection& campaign,
                                  const std::vector<std::string>& openUnitKinds);

/// The name of a rule as reports and the map show it: "two unit kinds", "faster enemies", ...
const char* DailyRuleName(DailyChallenge::Rule rule);

}  // namespace lh
