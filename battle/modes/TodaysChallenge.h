#pragma once
// The daily challenge of a date as the game's own tables make it.

#include <optional>
#include <string>

#include "battle/modes/DailyChallenge.h"

namespace lh {

/// The daily challenge of `date` ("YYYY-MM-DD") from the game's own level and unit tables (the unit
/// kinds open to a player who has won DailyChallenge::kUnlockLevel); nothing without the tables.
std::optional<DailyChallenge> DailyChallengeOf(const std::string& date);

}  // namespace lh
