// The scenery mover: each kind of movement, the spin and the timed destruction, on game time.

#include <functional>

#include <gtest/gtest.h>

#include "core/MoveObject.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {

using Move = MoveObject::Move;

// One kind of movement: how to set up the mover, and where its entity must be at given times.
struct MoveCase {
  const char* name;
  std::function<void(MoveObject&)> set;
  /// Seconds after the mover begins, and where its entity is then (x, y) or how far it has turned.
  std::vector<std::pair<double, Vec2>> positions;
  // Degrees turned by the time of the last entry in positions; 0 checks that a mover which only
  // travels does not spin.
  float rotation = 0;
};

class MoveObjectTest : public ::testing::TestWithParam<MoveCase> {
 protected:
  HeadlessGame game;
};

TEST_P(MoveObjectTest, MovesAsItsSettingsSay) {
  const MoveCase& c = GetParam();
  game.Start("Menu");
  Entity& e = game.GetWorld().CreateEntity("Mover");
  MoveObject& mover = e.AddComponent<MoveObject>();
  // The settings go in before the first step, so the mover already has them when it begins.
  c.set(mover);
  game.Step();  // the mover begins
  double elapsed = 0;
  for (const auto& [at, where] : c.positions) {
    // The table gives times since the start, but RunFor takes a length: entries at 1, 2 and 3 s
    // run 1 s each. They must therefore be in rising order.
    game.RunFor(at - elapsed);
    elapsed = at;
    // At one unit per second 0.02 is a little more than the travel of one frame, so a check may be
    // off by a frame but not by two.
    EXPECT_NEAR(e.LocalPosition().x, where.x, 0.02f) << "at " << at << " s";
    EXPECT_NEAR(e.LocalPosition().y, where.y, 0.02f) << "at " << at << " s";
  }
  EXPECT_NEAR(e.LocalRotation(), c.rotation, 0.7f);  // one frame of 40°/s
}

// moveSpeed 100 covers one local unit per second.
INSTANTIATE_TEST_SUITE_P(
    Battle, MoveObjectTest,
    ::testing::Values(
        MoveCase{"Horizontal", [](MoveObject& m) { m.move = Move::Horizontal; m.moveSpeed = 100; },
                 {{1.5, {1.5f, 0}}}},
        MoveCase{"Vertical", [](MoveObject& m) { m.move = Move::Vertical; m.moveSpeed = 100; }, {{1.5, {0, 1.5f}}}},
        MoveCase{"LoopHorizontalTurnsEveryTwoSeconds",
                 [](MoveObject& m) { m.move = Move::LoopHorizontal; m.moveSpeed = 100; m.timeToMoveReverse = 2; },
                 {{1, {-1, 0}}, {2, {-2, 0}}, {3, {-1, 0}}, {4, {0, 0}}, {5, {-1, 0}}}},
        MoveCase{"LoopVerticalTurnsWithIt",
                 [](MoveObject& m) {
                   // The direction is set to up, so the entity is at y = 1 when the first second
                   // ends, turns, and is back at 0 after the second one.
                   m.move = Move::LoopVertical; m.moveSpeed = 100; m.timeToMoveReverse = 1; m.isMoveUp = true;
                 },
                 {{1, {0, 1}}, {2, {0, 0}}}},
        MoveCase{"OneStepFromTheStartThenStill",
                 [](MoveObject& m) { m.move = Move::ToPositionLoopFromStart; m.moveSpeed = 60; },
                 {{0.5, {0.01f, 0}}, {2, {0.01f, 0}}}},
        MoveCase{"StandsWhenNotMoving", [](MoveObject& m) { m.isMove = false; m.moveSpeed = 100; }, {{1, {0, 0}}}},
        MoveCase{"SpinsTwentyDegreesPerSpeedPerSecond",
                 [](MoveObject& m) { m.isMove = false; m.isRotation = true; m.rotateSpeed = 2; }, {{1, {0, 0}}},
                 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MoveObjectLife, DestroysItselfAfterItsTime) {
  HeadlessGame game;
  game.Start("Menu");
  Entity& e = game.GetWorld().CreateEntity("Smoke");
  MoveObject& mover = e.AddComponent<MoveObject>();
  mover.isMove = false;
  mover.isAutoDestroy = true;
  mover.timeToDestroy = 1;
  // The entity destroys itself, so it is watched through a handle; the reference may not be used
  // afterwards.
  Handle<Entity> smoke(&e);
  // The end is closed in from both sides: alive at 0.95 s, gone at 1.05 s.
  game.RunFor(0.95);
  EXPECT_TRUE(smoke);
  game.RunFor(0.1);
  EXPECT_FALSE(smoke);
}

}  // namespace
}  // namespace lh::test
