#pragma once
// A battle to put enemies into: the real "Play" scene on the headless game, with enemies made the
// way the wave spawner makes them and plain defenders to strike at.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/enemies/EnemyController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
class GameplayController;
class LaneController;
}  // namespace lh

namespace lh::test {

/// Records every entity that touched its entity, and when.
class ContactProbe : public Component {
 public:
  struct Touch {
    std::string name;
    std::string tag;
    double gameTime;
  };
  std::vector<Touch> touches;

  void OnContactEnter(Entity& other) override { Record(other); }
  void OnTriggerEnter(Entity& other) override { Record(other); }
  /// Touches by entities tagged "WeaponEnemy".
  std::vector<Touch> WeaponTouches() const;

 private:
  void Record(Entity& other);
};

class EnemyField : public ::testing::Test {
 protected:
  /// Lane the tests put their enemies and defenders in.
  static constexpr int kLane = 1;
  /// How far a unit on the lane stands above an enemy's feet, world units: the spawner puts enemies
  /// 30 px below their lane.
  static constexpr float kUnitAboveEnemy = 30.0f / 360.0f;

  EnemyField();

  World& world() { return game.GetWorld(); }
  GameplayController& gameplay();
  LaneController& lanes();

  /// An enemy of kind `id` as the spawner makes one: its template under the enemies root at local
  /// `x` on the height of `lane`, its lane set and registered. It begins in the next frame.
  EnemyController& Spawn(const std::string& id, float x = 600, int lane = kLane);
  /// A defender stand-in in the enemy's lane: an entity tagged "Unit" with a box collider the size of
  /// a unit and a contact probe, `dx` world units from the enemy along x and `dy` above its feet (by
  /// default where a unit on the lane stands), registered in the lane.
  ContactProbe& PlaceUnit(const EnemyController& enemy, float dx, float dy = kUnitAboveEnemy);
  /// Takes the defender out of its lane (as when it dies) and away from the field.
  void RemoveUnit(ContactProbe& unit);

  /// Runs frames until `done` holds or `seconds` have passed; true when it held.
  bool RunUntil(const std::function<bool()>& done, double seconds);
  void Run(double seconds) { game.RunFor(seconds); }
  double Now() { return world().GetTime().GameTime(); }

  /// The battle's coins on the field.
  int GoldDropCount();
  int KillsCounted();

  HeadlessGame game;
};

}  // namespace lh::test
