#pragma once
// The "battle" section of the run report: where the battle of the "Play" scene stands.
//
//   level, state ("preparing", "running", "ended"; "none" outside a battle), result ("won", "lost",
//   or "none" before the end), gold, unitsDead, zombiesEscaped, enemiesSpawned, enemiesKilled,
//   enemiesAlive (enemies in the lanes), totalSequences, totalSequenceIndex, unitsPlaced (from the
//   cards), unitsAlive (units in the lanes), goldCollected (paid by tapped coins), and after a win,
//   once the result has recorded them, stars.

#include <nlohmann/json.hpp>

namespace lh {

nlohmann::json BattleReport();

/// A battle is running, has ended, and its result dialog has recorded the result (or the ending
/// follows the last level instead).
bool BattleResultRecorded();

}  // namespace lh
