#pragma once
// The "battle" section of the run report: where the battle of the "Play" scene stands.
//
//   level, state ("preparing", "running", "ended"; "none" outside a battle), result ("won", "lost",
//   or "none" before the end), gold, unitsDead, zombiesEscaped, enemiesSpawned, enemiesKilled,
//   enemiesAlive (enemies in the lanes), totalSequences, totalSequenceIndex, unitsPlaced (from the
//   cards), unitsAlive (units in the lanes), goldCollected (paid by tapped coins), and after a win,
//   once the result has recorded them, stars.
//
//   The figures of the result's details view (see BattleDebrief): unitKinds (per unit kind placed,
//   by id: unit, placed, kills, damage), skills (per skill that hit: skill, kills, damage),
//   otherKills, closestEnemies (up to three: enemy, lane, distance, escaped; closest first),
//   escapedEnemy (the first that escaped, only when one did), coinsDropped, coinsCollected,
//   coinsMissed, battleTime (seconds).

#include <nlohmann/json.hpp>

namespace lh {

nlohmann::json BattleReport();

/// A battle is running, has ended, and its result dialog has recorded the result (or the ending
/// follows the last level instead).
bool BattleResultRecorded();

}  // namespace lh
