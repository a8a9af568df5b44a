// Touch input on the menu scene, where the only camera the touch looks through is the menu's own:
// what lies under the finger there is found and messaged, and the pointer's UI position follows it.

#include <gtest/gtest.h>

#include "core/ButtonController.h"
#include "core/Master.h"
#include "core/TouchController.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "tests/ui/menu/MenuFixture.h"
#include "ui/menu/UIControllerMenu.h"

namespace lh::test {
namespace {

class MenuTouchTest : public MenuTest {
 protected:
  void SetUp() override {
    EnterMenu();
    ASSERT_EQ(Master::UIGameplay.Get(), nullptr);
    ASSERT_EQ(Master::Gameplay.Get(), nullptr);
    touch = &world().CreateEntity("Touch").AddComponent<TouchController>();
    ASSERT_EQ(Master::Touch.Get(), touch.Get());
    game.Step();
  }
  Handle<TouchController> touch;
};

TEST_F(MenuTouchTest, TheMenuCameraGivesThePointersUiPosition) {
  const Vec2 at{0.45f, -0.55f};
  game.Tap(at);
  ASSERT_TRUE(touch);
  EXPECT_NEAR(touch->mousePositionUI.x, at.x, 1e-3f);
  EXPECT_NEAR(touch->mousePositionUI.y, at.y, 1e-3f);
}

TEST_F(MenuTouchTest, TheEntityUnderTheFingerIsMessagedThroughTheMenuCamera) {
  Entity& button = world().CreateEntity(ButtonController::kGoToLevelName, &menu().GetEntity());
  button.SetLayer(world().GetLayers().IndexOf("UI"));
  button.SetLocalPosition({160, -200});  // virtual pixels below the middle of the map
  button.AddComponent<BoxCollider>().SetSize({80, 80});
  button.AddComponent<ButtonController>();
  game.Tap(button.Position());
  game.Step();
  EXPECT_EQ(world().Scenes().CurrentScene(), "Play") << "the button under the finger got \"OnTouchIn\"";
}

}  // namespace
}  // namespace lh::test
