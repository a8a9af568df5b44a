// The back button reaches the current screen controller only.

#include <gtest/gtest.h>

#include "core/Master.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/InputSystem.h"
#include "tests/support/HeadlessGame.h"
#include "ui/UIController.h"

namespace lh::test {
namespace {

// Counts the back calls it gets, so a test can tell which controller was reached.
struct BackProbe : UIController {
  int backs = 0;
  void OnBack() override { ++backs; }
};

TEST(BackButtonTest, EscapeReachesTheCurrentScreenControllerOnly) {
  HeadlessGame game;
  game.Start("FirstMenu");
  World& world = game.GetWorld();
  auto& current = world.CreateEntity("Current").AddComponent<BackProbe>();
  auto& other = world.CreateEntity("Other").AddComponent<BackProbe>();
  // The two probes differ only in this registration, which decides whose count may rise.
  Master::UI = &current;
  // The A key checks that another key does not count as back: the total must stay at 1.
  world.GetSystem<InputSystem>()->Replay(InputScript::Parse("0.5 key Escape\n0.8 key A\n"));
  game.RunFor(1.0);
  EXPECT_EQ(current.backs, 1);
  EXPECT_EQ(other.backs, 0) << "a screen that is not the current one ignores back";
  world.DestroyNow(current.GetEntity());
  // Script times are on the game's clock, which the first run took to about 1 s, so 1.5 falls
  // within the next run. With the current controller gone, the other must not take its place.
  world.GetSystem<InputSystem>()->Replay(InputScript::Parse("1.5 key Escape\n"));
  game.RunFor(1.0);
  EXPECT_EQ(other.backs, 0) << "a destroyed controller left the listeners";
}

}  // namespace
}  // namespace lh::test
