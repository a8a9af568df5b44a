// Winning the last level of the table brings the ending story instead of the result dialog.

#include <gtest/gtest.h>

#include "battle/GameplayController.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "tests/battle/BattleFixture.h"
#include "ui/UIController.h"
#include "ui/ending/EndingController.h"

namespace lh::test {
namespace {

using LastLevelTest = BattleTest;

TEST_F(LastLevelTest, WinningTheLastLevelShowsTheEndingOverTheBattle) {
  // The table has two entries and the battle starts on number 2, so no level follows a win.
  StartBattle({OneEnemyLevel(), OneEnemyLevel()}, 2);
  RunUntilRunning();
  ASSERT_TRUE(RunUntil([&] { return !Enemies().empty(); }, 3));
  // The enemies are removed directly, without a fight, so the level check called next finds none
  // left on the field.
  for (Entity* e : Enemies()) world().Destroy(*e);
  gameplay().CheckLevelComplete();
  // The ending is awaited, not expected at once, because it may come up to 2.5 seconds after the
  // check.
  ASSERT_TRUE(RunUntil([&] { return !world().FindComponents<EndingController>().empty(); }, 2.5));
  EndingController& ending = *world().FindComponents<EndingController>().front();
  EXPECT_EQ(ending.GetEntity().Parent(), world().Find("UI Root")) << "the story covers the battle's screen";
  EXPECT_TRUE(UIController::Dialog::listDialogShowing().empty()) << "no result dialog after the last level";
  RunFor(3);
  // Three seconds in, the story still runs over the battle scene.
  EXPECT_EQ(world().Scenes().CurrentScene(), "Play") << "the story keeps the player until its end";
}

}  // namespace
}  // namespace lh::test
