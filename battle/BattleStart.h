#pragma once
// Starts a battle directly, without the menus: the controllers that live for the whole run are
// made as the start scene makes them, the battle to play is set (a campaign level, the daily challenge or the endless
// mode), and the "Play" scene is loaded.

#include <optional>
#include <string>

#include "battle/modes/DailyChallenge.h"

namespace lh {

class Game;

/// Plays level `level` of the level table. Returns what is wrong (a level outside the table), or
/// an empty text when the battle scene is loaded.
std::string StartBattleAtLevel(Game& game, int level);

/// The daily challenge of `date` ("YYYY-MM-DD") from the game's own level and unit tables (the unit
/// kinds open to a player who has won DailyChallenge::kUnlockLevel); nothing without the tables.
std::optional<DailyChallenge> DailyChallengeOf(const std::string& date);

/// Plays the daily challenge of `date`; what is wrong, or an empty text when the battle is loaded.
std::string StartDailyChallenge(Game& game, const std::string& date);

/// Plays the endless mode; what is wrong, or an empty text when the battle is loaded.
std::string StartEndless(Game& game);

}  // namespace lh
