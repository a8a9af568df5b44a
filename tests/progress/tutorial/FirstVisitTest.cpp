// A new player's first visit to the menu: the guided first battle begins on the home panel and
// lets nothing but level 1 be pressed.

#include <gtest/gtest.h>

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "progress/TutorialCalls.h"
#include "tests/support/HeadlessGame.h"
#include "ui/menu/UIControllerMenu.h"

namespace lh::test {
namespace {

TEST(FirstVisit, OnlyLevelOneCanBePressedWhileTheFirstBattleIsGuided) {
  HeadlessGame game;
  game.Start("FirstMenu");
  game.GetWorld().Scenes().LoadScene("Menu");
  game.RunFor(0.5);
  ASSERT_TRUE(TutorialCalls::IsRunning(TutorialCalls::BuildUnitInGameplay));

  Entity* units = game.GetWorld().Find("UnitButton");
  ASSERT_NE(units, nullptr);
  game.Tap(*units);
  game.RunFor(1.5);  // a panel switch would have passed its curtain by now
  ASSERT_NE(Master::UIMenu.Get(), nullptr);
  EXPECT_EQ(Master::UIMenu->currentPanel, 0) << "the units button took the press";

  Entity* level = game.GetWorld().Find("LevelSelect_1");
  ASSERT_NE(level, nullptr);
  game.Tap(*level);
  game.RunFor(0.5);
  EXPECT_EQ(game.GetWorld().Scenes().CurrentScene(), "Play");
  EXPECT_TRUE(TutorialCalls::IsRunning(TutorialCalls::BuildUnitInGameplay));
}

}  // namespace
}  // namespace lh::test
