/*
 * Brings a headless game from the title into the menu with chosen progress, and finds things
 * there. The progress is written while the title is up, so the menu already sees it when it loads.
 * Controllers are reached through Master, which has the menu's only while that scene exists;
 * entities are found by walking the scene roots.
 */
#include "tests/ui/menu/MenuFixture.h"

#include "data/LevelDataController.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferencesSystem.h"
#include "progress/StatsController.h"
#include "progress/TutorialCalls.h"
#include "ui/menu/UIControllerMenu.h"

namespace lh::test {

void MenuTest::EnterMenu(int lastLevel, const std::map<int, int>& stars) {
  game.Start("FirstMenu");
  Preferences& prefs = world().GetSystem<PreferencesSystem>()->Prefs();
  for (int index = TutorialCalls::BuildUnitInGameplay; index <= TutorialCalls::ReturnToMenu; ++index)
    prefs.Plain().SetInt("isTutorialDone_" + std::to_string(index), 1);
  prefs.Save();
  LevelDataController* levels = Master::LevelData.Get();
  EXPECT_NE(levels, nullptr);
  if (levels) {
    levels->SetLastLevel(lastLevel);
    for (const auto& [level, count] : stars) levels->SetStarAtLevel(level, count);
  }
  world().Scenes().LoadScene("Menu");
  game.Step(2);
  // A failed ASSERT leaves only EnterMenu; the calling test runs on with the failure recorded.
  ASSERT_EQ(world().Scenes().CurrentScene(), "Menu");
}

UIControllerMenu& MenuTest::menu() {
  UIControllerMenu* controller = Master::UIMenu.Get();
  EXPECT_NE(controller, nullptr);
  return *controller;
}

StatsController& MenuTest::stats() { return *Master::Stats; }

Entity& MenuTest::Named(const std::string& name) {
  for (const auto& root : world().Roots()) {
    if (Entity* found = Master::GetChildByName(root.get(), name)) return *found;
  }
  ADD_FAILURE() << "no entity named " << name;
  // ADD_FAILURE does not leave the function and a reference must be returned, so a new entity is
  // made.
  return world().CreateEntity("missing " + name);
}

}  // namespace lh::test
