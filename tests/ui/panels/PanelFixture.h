#pragma once
// A menu panel shown on its own: the title scene's UI root with everything but its camera and
// screen markers put away, the panel's template made under it, started, and sent "OnOpen" as the
// menu sends it. Presses go through the real input and UI dispatch (HeadlessGame::Tap).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Entity.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
class Label;
class Panel;
class PictureWidget;
class ProtectedPrefStore;
class UIController;
}  // namespace lh

namespace lh::test {

class PanelTest : public ::testing::Test {
 protected:
  PanelTest();

  World& world() { return game.GetWorld(); }
  UIController& ui();
  ProtectedPrefStore& Protected();

  /// Makes the panel template `path` under the UI root, runs its first frame and opens it.
  Entity& MakePanel(const std::string& path);
  /// Sends the panel "OnOpen" again (the menu does on every opening) and runs a frame.
  void Reopen(Entity& panel);

  /// The player's progress and purse.
  void SetLastLevel(int level);
  void SetStars(int stars);
  void SetGems(int gems);
  int Stars();
  int Gems();

  /// The descendant `name` of `root`; fails the test when there is none.
  static Entity& Part(Entity& root, std::string_view name);
  static std::string TextOf(Entity& root, std::string_view name);
  static std::string SpriteOf(Entity& root, std::string_view name);
  /// Alpha of the upgrade button panel "UpgradeButton" below `root`.
  static float ButtonAlpha(Entity& root);
  /// Whether the upgrade button below `root` takes presses.
  static bool ButtonTakesPresses(Entity& root);
  /// How many of the children of `progress` show the lit step picture.
  static int LitSteps(Entity& progress);
  /// The effects playing now on the sound output, by clip name.
  std::vector<std::string> Heard();

  HeadlessGame game;
};

}  // namespace lh::test
