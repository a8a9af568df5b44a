/*
 * Starts the battle through the app's own level start, lets one frame run, and for a quiet battle
 * then edits the level data the running controller holds; the benchmarks time their frames through
 * the single step function at the end.
 */
#include "bench/battle/kit/BattleBench.h"

#include <limits>

#include "app/BattleStart.h"
#include "battle/LevelController.h"
#include "core/Master.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessGame.h"

namespace lh::bench {

std::string StartFiveLaneBattle(test::HeadlessGame& game, bool quiet) {
  if (std::string problem = StartBattleAtLevel(game.GetGame(), kFiveLaneLevel); !problem.empty()) return problem;
  game.Step();
  if (quiet) {
    LevelController* level = Master::Level.Get();
    if (!level) return "the battle has no level controller";
    level->currentLevelData.ListWaves.clear();
    // The largest int, since no int count of dead units can exceed it.
    level->currentLevelData.NumberOfUnitsAllowedDead = std::numeric_limits<int>::max();
  }
  return {};
}

__attribute__((noinline)) void MeasuredFrame(World& world) { world.Step(test::HeadlessGame::kFrame); }

}  // namespace lh::bench
