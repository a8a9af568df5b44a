// The booted game runs the physics, the tweens and the animators in its frame, on the shipped
// resources (every shipped animator file is read at start-up).

#include <gtest/gtest.h>

#include "engine/anim/AnimatorSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tween.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {

class Toucher : public Component {
 public:
  int touches = 0;
  void OnTriggerEnter(Entity&) override { ++touches; }
};

TEST(GameWorld, StepsBodiesContactsAndTweensInItsFrame) {
  HeadlessGame game;
  World& world = game.GetWorld();
  ASSERT_NE(world.GetSystem<AnimatorSystem>(), nullptr);
  ASSERT_NE(world.GetSystem<PhysicsWorld>(), nullptr);

  Entity& weapon = world.CreateEntity("WeaponEnemy");
  weapon.AddComponent<BoxCollider>().isTrigger = true;
  Entity& unit = world.CreateEntity("Unit");
  unit.SetPosition({3, 0});
  unit.AddComponent<BoxCollider>();
  auto& toucher = unit.AddComponent<Toucher>();
  Tween::MoveX(unit, 0, 0.5f).SetEase(Ease::Linear);  // walks into the weapon

  game.Step(20);
  EXPECT_EQ(toucher.touches, 0);
  game.Step(15);
  EXPECT_EQ(toucher.touches, 1);
  EXPECT_EQ(unit.Position().x, 0);
}

}  // namespace
}  // namespace lh::test
