#pragma once
// The "stats" section of the run report: the player's balances and counters as they stand.

#include <nlohmann/json.hpp>

namespace lh {

/// Gem, Star, Energy, MaxEnergy, timeRemainingCountdownEnergy, TimesPlay, TimesLevelComplete and
/// lastLevel; an empty object when no player stats are running.
nlohmann::json StatsReport();

}  // namespace lh
