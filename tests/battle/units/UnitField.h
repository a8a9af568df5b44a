#pragma once
// A quiet battle to put units, projectiles, skills and cards into: the real "Play" scene at a level
// of three lanes whose only enemy is due far in the future, so the tests bring their own enemies.
// Units are placed the way a card places them; enemies are made the way the wave spawner makes
// them; the finger presses, moves and releases as a player's would.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/platform/InputScript.h"
#include "tests/battle/BattleFixture.h"

namespace lh {
class BulletController;
class EnemyController;
class Entity;
class UnitController;
}  // namespace lh

namespace lh::test {

class UnitField : public BattleTest {
 protected:
  static constexpr int kLane = 2;

  /// Starts the quiet battle with `gold` and waits until it runs.
  void StartQuietBattle(int gold = 1000, int allowedDead = 3);

  /// Build position `index` (0-based, lane 1 first).
  Entity& Position(int lane, int index);
  /// A unit of kind `id` placed on build position `index` of `lane`, as a card places one.
  UnitController& PlaceUnit(const std::string& id, int lane = kLane, int index = 0);
  /// An enemy of kind `id` as the spawner makes one, at local `x` in `lane`; it begins next frame.
  EnemyController& SpawnEnemy(const std::string& id, float x, int lane = kLane);
  /// A target for the reach test only: an entity tagged "Enemy" in `lane` at world `at`, without
  /// collider or behaviour.
  Entity& PlaceTarget(Vec2 at, int lane = kLane);

  /// The projectiles flying now (roots under the gameplay root).
  std::vector<BulletController*> Projectiles();

  /// The finger goes down at world point `at` (in the next frame) and stays down.
  void Press(Vec2 at);
  /// The finger moves to world point `at` while held.
  void MoveTo(Vec2 at);
  /// The finger is lifted where it is.
  void Release();

 private:
  void Queue(InputEvent::Kind kind, Vec2 at);
  Vec2 finger_;
};

}  // namespace lh::test
