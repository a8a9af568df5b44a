// The tutorials that begin on the menu's home panel leave only the control they point at to be
// pressed: a press anywhere else does nothing, the pointed control goes on as usual.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesSystem.h"
#include "progress/StatsController.h"
#include "progress/TutorialCalls.h"
#include "progress/TutorialController.h"
#include "tests/support/HeadlessGame.h"
#include "ui/UIController.h"
#include "ui/menu/UIControllerMenu.h"

namespace lh::test {
namespace {

struct VisitCase {
  const char* name;
  int tutorial;          ///< the tutorial the home panel begins
  std::vector<int> done;  ///< tutorials done before the visit
  int stars;
  int lastLevel;
  const char* pointed;   ///< the control it points at
};

class MenuTutorialTest : public ::testing::TestWithParam<VisitCase> {};

TEST_P(MenuTutorialTest, OnlyThePointedControlCanBePressed) {
  const VisitCase& c = GetParam();
  HeadlessGame game;
  game.Start("FirstMenu");
  Preferences& prefs = game.GetWorld().GetSystem<PreferencesSystem>()->Prefs();
  for (int index : c.done) prefs.Plain().SetInt(TutorialController::DoneKey(index), 1);
  prefs.Save();
  Master::Stats->SetStar(c.stars);
  Master::LevelData->SetLastLevel(c.lastLevel);
  game.GetWorld().Scenes().LoadScene("Menu");
  game.RunFor(0.5);
  ASSERT_TRUE(TutorialCalls::IsRunning(c.tutorial));

  Entity* quests = game.GetWorld().Find("QuestButton");
  ASSERT_NE(quests, nullptr);
  game.Tap(*quests);
  game.RunFor(1.5);  // a panel switch would have passed its curtain by now
  ASSERT_NE(Master::UIMenu.Get(), nullptr);
  EXPECT_EQ(Master::UIMenu->currentPanel, 0) << "the quest button took the press";

  Entity* pointed = game.GetWorld().Find(c.pointed);
  ASSERT_NE(pointed, nullptr);
  game.Tap(*pointed);
  game.RunFor(1.5);
  const bool wentOn = game.GetWorld().Scenes().CurrentScene() == "Play" || Master::UIMenu->currentPanel != 0 ||
                      !UIController::Dialog::listDialogShowing().empty();
  EXPECT_TRUE(wentOn) << c.pointed << " did not take the press";
}

INSTANTIATE_TEST_SUITE_P(
    HomePanel, MenuTutorialTest,
    ::testing::Values(VisitCase{"FirstBattle", TutorialCalls::BuildUnitInGameplay, {}, 0, 0, "LevelSelect_1"},
                      VisitCase{"UnitUpgrades", TutorialCalls::UpgradeStatsOfUnit, {0}, 150, 3, "UnitButton"},
                      VisitCase{"FreeReward", TutorialCalls::GetFreeReward, {0, 4}, 0, 3, "FreeReward"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
