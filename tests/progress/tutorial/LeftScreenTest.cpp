// A tutorial's overlay belongs to the screen its step points at. Leaving that screen hides it, so
// it never covers or blocks another screen; coming back shows it again, at the step of that screen.

#include <gtest/gtest.h>

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/InputSystem.h"
#include "progress/TutorialCalls.h"
#include "progress/TutorialController.h"
#include "tests/support/HeadlessGame.h"
#include "ui/UIController.h"

namespace lh::test {
namespace {

// Walks between the title, the map and the battle by pressing buttons and Escape, and checks after
// each move whether the tutorial overlay shows and at which step. SetUp brings every test to the
// map with the build-unit tutorial running, so the tests start from step 0. Each move is followed
// by a few seconds of game time, because a scene must have changed before it can be checked.
class LeftScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start("FirstMenu");
    Press("Button_Play");
    game.RunFor(2.0);
    ASSERT_EQ(Scene(), "Menu");
    ASSERT_TRUE(TutorialCalls::IsRunning(TutorialCalls::BuildUnitInGameplay));
    ASSERT_TRUE(OverlayShown());
  }

  std::string Scene() { return game.GetWorld().Scenes().CurrentScene(); }
  // No controller or no overlay counts as not shown. The check covers the parents too, so an
  // overlay under a hidden parent is not shown either.
  bool OverlayShown() {
    Entity* root = Master::Tutorial ? Master::Tutorial->tutorialRoot.Get() : nullptr;
    return root && root->ActiveInHierarchy();
  }
  // A missing control fails the test, but the assertion leaves only this helper: the calling test
  // runs on.
  void Press(const char* name) {
    Entity* e = game.GetWorld().Find(name);
    ASSERT_NE(e, nullptr) << name;
    game.Tap(*e);
  }
  void Escape() {
    const double now = game.GetWorld().GetTime().RealTimeSinceStartup();
    // Stamped with the current real time, so the key press is due at once.
    game.GetWorld().GetSystem<InputSystem>()->Replay({{now, InputEvent::Kind::Key, {}, "Escape"}});
    game.RunFor(2.0);
  }

  HeadlessGame game;
};

TEST_F(LeftScreenTest, TheTitleIsNotBlockedAndTheWayOutWorks) {
  Escape();
  ASSERT_EQ(Scene(), "FirstMenu");
  EXPECT_FALSE(OverlayShown()) << "the map's tutorial covers the title";
  Escape();
  ASSERT_FALSE(UIController::Dialog::listDialogShowing().empty()) << "no exit question";
  Press("Button_Yes");
  game.RunFor(1.0);
  EXPECT_TRUE(game.GetWorld().QuitRequested()) << "the exit question's Yes did nothing";
}

TEST_F(LeftScreenTest, BackOnTheMapTheTutorialPointsAtLevelOneAgain) {
  Escape();
  ASSERT_EQ(Scene(), "FirstMenu");
  Press("Button_Play");
  game.RunFor(2.0);
  ASSERT_EQ(Scene(), "Menu");
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(Master::Tutorial->currentStepIndex, 0);
  Press("LevelSelect_1");
  game.RunFor(3.0);
  EXPECT_EQ(Scene(), "Play") << "level 1 could not be started";
}

TEST_F(LeftScreenTest, LeavingTheFirstBattleForTheMenuGoesBackToTheMapStep) {
  Press("LevelSelect_1");
  game.RunFor(3.0);
  ASSERT_EQ(Scene(), "Play");
  // Step 2 is the card step of the battle; the return to the map must take the index back to 0.
  ASSERT_EQ(Master::Tutorial->currentStepIndex, 2);
  Escape();  // the pause dialog
  EXPECT_FALSE(OverlayShown()) << "the card step covers the pause dialog";
  Press("MenuButton");
  game.RunFor(3.0);
  ASSERT_EQ(Scene(), "Menu");
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(Master::Tutorial->currentStepIndex, 0) << "the map shows a battle step";
}

}  // namespace
}  // namespace lh::test
