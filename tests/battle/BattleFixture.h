#pragma once
// A battle on the headless game: the real "Play" scene started at a level, either of the shipped
// level table or of a small table written for the test (the rest of the resources stay the shipped
// ones). Helpers step the frames, wait for the battle's states, and tap the screen as a finger would.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
class Entity;
class GameplayController;
class LaneController;
class LevelController;
class TouchController;
class UIControllerGameplay;
}  // namespace lh

namespace lh::test {

/// One level of a table written for a test.
struct LevelPlan {
  struct Enemy {
    std::string id;
    int lane = 1;
  };
  struct Sequence {
    float time = 1;  ///< game seconds
    std::vector<Enemy> enemies;
  };
  int lanes = 3;
  int positions = 7;
  int allowedDead = 3;
  int gold = 100;
  std::vector<std::vector<Sequence>> waves;
};

/// One level: 3 dead units allowed, 100 gold, a single enemy "01" on lane 1, 1 s after the start.
inline LevelPlan OneEnemyLevel() {
  LevelPlan level;
  level.allowedDead = 3;
  level.gold = 100;
  level.waves = {{{1, {{"01", 1}}}}};
  return level;
}

/// The shipped resources with the level table replaced by `levels`, in a temporary folder.
class LevelTableResources {
 public:
  explicit LevelTableResources(const std::vector<LevelPlan>& levels);
  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  TempFolder folder_;
};

class BattleTest : public ::testing::Test {
 protected:
  /// The shipped level `level`.
  void StartBattle(int level = 1);
  /// Level `level` of a table written for the test.
  void StartBattle(const std::vector<LevelPlan>& levels, int level = 1);

  World& world() { return game->GetWorld(); }
  GameplayController& gameplay();
  LaneController& lanes();
  LevelController& spawner();
  UIControllerGameplay& hud();
  TouchController& touch();

  void Step(int frames = 1) { game->Step(frames); }
  void RunFor(double seconds) { game->RunFor(seconds); }
  /// Steps until `done` holds; false when `maxSeconds` of frames pass first.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds);
  /// Steps until the level title has gone and the battle runs; returns the game time it began.
  double RunUntilRunning();

  /// Presses at the point of the screen showing world point `worldPoint` (in the next frame), and
  /// releases `holdFrames` frames later.
  void Tap(Vec2 worldPoint, int holdFrames = 1);
  /// The enemies on the field, in creation order.
  std::vector<Entity*> Enemies();
  /// A coin made as a dying enemy makes one: the template under the gameplay root at `worldPoint`.
  Entity& DropCoin(Vec2 worldPoint);

  std::unique_ptr<LevelTableResources> table;
  std::unique_ptr<HeadlessGame> game;
};

}  // namespace lh::test
