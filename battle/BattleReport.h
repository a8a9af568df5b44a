#pragma once
// The "battle" section of the run report: where the battle of the "Play" scene stands.
//
//   level, state ("preparing", "running", "ended"; "none" outside a battle), result ("won", "lost",
//   or "none" before the end), gold, unitsDead, zombiesEscaped, enemiesSpawned, enemiesKilled,
//   enemiesAlive (enemies in the lanes), totalSequences, totalSequenceIndex.

#include <nlohmann/json.hpp>

namespace lh {

nlohmann::json BattleReport();

}  // namespace lh
