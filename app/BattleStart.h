#pragma once
// Starts a battle directly, without the menus: the controllers that live for the whole run are
// made as the start scene makes them, the level to play is set, and the "Play" scene is loaded.

#include <string>

namespace lh {

class Game;

/// Plays level `level` of the level table. Returns what is wrong (a level outside the table), or
/// an empty text when the battle scene is loaded.
std::string StartBattleAtLevel(Game& game, int level);

}  // namespace lh
