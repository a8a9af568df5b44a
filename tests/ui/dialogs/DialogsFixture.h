#pragma once
// The headless game entered the way a player comes in (title first, then the scene under test),
// with the guided tutorials already done so no tutorial overlay covers the screens, and a local
// wall clock the test sets. Helpers open a dialog through the current screen controller, press its
// buttons with real taps and tell which sounds are playing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/LocalClock.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
class Label;
class Preferences;
class StatsController;
}  // namespace lh

namespace lh::test {

class DialogsTest : public ::testing::Test {
 protected:
  /// The local time every test starts at.
  static LocalClock::TimePoint Start();

  DialogsTest();

  /// Boots on the title, marks the tutorials done, loads `scene` and runs its first second.
  void Enter(const std::string& scene);
  /// Opens the dialog `name` as the game's callers do (from the top over 0.4 s, touch blocked,
  /// highlighted) and runs until it stands in the centre. Returns its entity.
  Entity& Open(const char* name, const std::vector<std::string>& arguments = {});
  /// A real tap on the child `name` of `root`; fails the test when there is none.
  void Press(Entity& root, const std::string& name);
  /// The child `name` of `root` ("Values/GemValueLabel": each part searched below the one before),
  /// hidden ones included; fails the test when absent.
  Entity& Child(Entity& root, const std::string& name);
  /// The text of the label on the child `name` of `root`.
  std::string TextOf(Entity& root, const std::string& name);
  /// The sound `name` is playing on the one-shot output.
  bool Heard(const std::string& name);
  /// The dialogs now shown, oldest first, by entity name.
  std::vector<std::string> Shown() const;
  /// The newest dialog shown; fails the test when none is.
  Entity& Top();

  World& world() { return game.GetWorld(); }
  StatsController& stats();
  Preferences& prefs();
  const std::string& Scene();

  HeadlessGame game;
  FixedLocalClock* clock = nullptr;
};

}  // namespace lh::test
