#pragma once
// The headless game on the shipped resources with a local wall clock the test sets: the player can
// quit, wait twelve minutes and come back within one test.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/LocalClockSystem.h"
#include "engine/prefs/PreferencesSystem.h"
#include "progress/StatsController.h"
#include "tests/data/ResourceCopy.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {

/// A local time of the test's own time zone.
inline LocalClock::TimePoint At(const std::string& stamp) {
  const auto time = ParseDateTime(stamp);
  EXPECT_TRUE(time) << stamp;
  return time.value_or(LocalClock::TimePoint{});
}

/// One run of the game on `dataDir`, its clock at `now`, started in the menu.
class ClockedGame {
 public:
  ClockedGame(const std::filesystem::path& dataDir, LocalClock::TimePoint now, bool start = true)
      : game_(1, ResourceCopy::Shared().Path(), dataDir) {
    auto clock = std::make_unique<FixedLocalClock>(now);
    clock_ = clock.get();
    game_.GetWorld().AddSystem<LocalClockSystem>(std::move(clock));
    if (start) game_.Start("Menu");
  }

  HeadlessGame& Game() { return game_; }
  FixedLocalClock& Clock() { return *clock_; }
  StatsController& Stats() { return *Master::Stats; }
  Preferences& Prefs() { return game_.GetWorld().GetSystem<PreferencesSystem>()->Prefs(); }

 private:
  HeadlessGame game_;
  FixedLocalClock* clock_ = nullptr;
};

}  // namespace lh::test
