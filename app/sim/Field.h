#pragma once
// What the battle screen shows at one moment, gathered once a frame for the bot and for the watch
// of the attempt: the enemies and the units standing in the lanes, and the coins on the ground.
// Taken from the lanes' own lists and the HUD's children, so a frame costs the characters on the
// field, not a search through every component of the world.

#include <vector>

namespace lh {
class EnemyController;
class GoldDrop;
class UnitController;
}  // namespace lh

namespace lh::sim {

/// Virtual pixels a world unit spans under the battle's roots (they are scaled by 1/360).
constexpr float kPixelsPerUnit = 360;

struct Field {
  /// Enemies in a lane, alive and not yet escaped.
  std::vector<EnemyController*> enemies;
  /// Units placed and alive.
  std::vector<UnitController*> units;
  /// Coins not yet gone (flying, resting or gliding to the counter).
  std::vector<GoldDrop*> coins;

  /// The field of the battle now running; empty outside a battle.
  static Field Look();
};

}  // namespace lh::sim
