/*
 * Makes the controllers that outlive a scene if there are none yet, checks the wanted level
 * against the loaded table, and only then loads the battle scene.
 */
#include "app/BattleStart.h"

#include "app/Game.h"
#include "core/Master.h"
#include "data/LevelDataController.h"
#include "engine/core/World.h"

namespace lh {

namespace {
constexpr const char* kKeptControllers = "Services/Kept Controllers";
}  // namespace

std::string StartBattleAtLevel(Game& game, int level) {
  World& world = game.GetWorld();
  if (!Master::instance) world.Instantiate(kKeptControllers);
  LevelDataController* levels = Master::LevelData.Get();
  if (!levels) return "no level data: the template " + std::string(kKeptControllers) + " has no level store";
  // Levels count from 1: with a totalLevel of 30, 1 and 30 pass while 0 and 31 are refused, and
  // currentLevel is left as it was.
  if (level < 1 || level > levels->totalLevel) {
    return "there is no level " + std::to_string(level) + ": the level table has levels 1 to " +
           std::to_string(levels->totalLevel);
  }
  // Game::Start applies the scene load before it returns, so the level has to be in place first.
  levels->currentLevel = level;
  if (!game.Start("Play")) return "there is no scene named Play";
  return {};
}

}  // namespace lh
