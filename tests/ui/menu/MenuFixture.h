#pragma once
// The menu scene on the headless game, entered from the title the way a player comes in, with the
// progress (level reached, stored stars) set beforehand and the guided tutorials already done, so
// that no tutorial overlay covers the map.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
class UIControllerMenu;
class StatsController;
}

namespace lh::test {

class MenuTest : public ::testing::Test {
 protected:
  /// Boots on the title, stores the progress, loads the menu and runs its first frames.
  void EnterMenu(int lastLevel = 0, const std::map<int, int>& stars = {});

  World& world() { return game.GetWorld(); }
  UIControllerMenu& menu();
  StatsController& stats();
  /// The first entity named `name` in the scene, hidden ones included; fails the test when absent.
  Entity& Named(const std::string& name);
  /// The level-select map (the dragged panel).
  Entity& Map() { return Named("LevelSelect"); }
  /// The button made in the slot of `level`.
  Entity& LevelButtonOf(int level) { return Named("LevelSelect_" + std::to_string(level)); }
  /// Steps until `done` or `seconds` have passed; true when `done` came.
  template <class F>
  bool RunUntil(F done, double seconds) {
    for (int frames = 0; frames < seconds * 60; ++frames) {
      if (done()) return true;
      game.Step();
    }
    return done();
  }

  HeadlessGame game;
};

}  // namespace lh::test
