// The simulated ad network of the desktop on its own: loads take their time, a placement shows only
// when ready, a video's notices come in the order the game relies on and only when drained, and
// the fill and outcome settings are read (malformed ones logged and ignored).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {

SimulatedAdOptions Rewarded(bool fills = true, AdOutcome outcome = AdOutcome::Finished) {
  SimulatedAdOptions options;
  options.videoSeconds = 2;
  options.loadSeconds = 0.5;
  options.placements = {{"rewarded", fills, outcome, true, false, false}};
  return options;
}

std::vector<std::string> Drain(SimulatedAdNetwork& network) {
  std::vector<std::string> kinds;
  network.DrainNotices([&](const AdNotice& n) {
    kinds.push_back(ToString(n.kind));
    if (n.kind == AdNotice::Kind::Finished) kinds.back() += std::string(":") + ToString(n.outcome);
  });
  return kinds;
}

class SimulatedAdNetworkTest : public ::testing::Test {
 protected:
  SimulatedAdNetworkTest() { game.Start("FirstMenu"); }
  double Now() { return game.GetWorld().GetTime().RealTimeSinceStartup(); }
  HeadlessGame game;
};

TEST_F(SimulatedAdNetworkTest, ALoadTakesItsTimeAndAVideoReportsOpenedStartedRewardedFinishedClosed) {
  SimulatedAdNetwork network(game.GetWorld(), "T", Rewarded());
  EXPECT_FALSE(network.Show("rewarded")) << "not initialised";
  network.Initialize("key");
  network.Load("rewarded");
  network.Tick(Now() + 0.4);
  EXPECT_FALSE(network.IsReady("rewarded"));
  network.Tick(Now() + 0.5);
  EXPECT_TRUE(network.IsReady("rewarded"));
  EXPECT_EQ(Drain(network), (std::vector<std::string>{"ShowFailed", "Initialized", "Loaded"}));

  ASSERT_TRUE(network.Show("rewarded"));
  EXPECT_FALSE(network.IsReady("rewarded")) << "a shown ad is used up";
  EXPECT_FALSE(network.Show("rewarded")) << "one video at a time";
  ASSERT_NE(network.Overlay(), nullptr);
  // The video started at the last tick, half a second after the start.
  network.Tick(Now() + 0.5 + 1.9);
  EXPECT_TRUE(network.IsShowing());
  network.Tick(Now() + 0.5 + 2.0);
  EXPECT_FALSE(network.IsShowing());
  EXPECT_EQ(Drain(network), (std::vector<std::string>{"Opened", "Started", "ShowFailed", "Rewarded",
                                                      "Finished:finished", "Closed"}));
  EXPECT_TRUE(Drain(network).empty()) << "a notice is handed over once";
}

TEST_F(SimulatedAdNetworkTest, AnEmptyPlacementFailsToLoadAndSkippedOrFailedVideosEarnNothing) {
  SimulatedAdNetwork empty(game.GetWorld(), "E", Rewarded(false));
  empty.Initialize("key");
  empty.Load("rewarded");
  empty.Tick(Now() + 1);
  EXPECT_FALSE(empty.IsReady("rewarded"));
  EXPECT_EQ(Drain(empty).back(), "FailedToLoad");

  for (AdOutcome outcome : {AdOutcome::Skipped, AdOutcome::Failed}) {
    SimulatedAdNetwork network(game.GetWorld(), "S", Rewarded(true, outcome));
    network.Initialize("key");
    network.Load("rewarded");
    network.Tick(Now() + 1);
    Drain(network);
    ASSERT_TRUE(network.Show("rewarded"));
    network.Tick(Now() + 10);
    const std::vector<std::string> kinds = Drain(network);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "Rewarded"), 0) << ToString(outcome);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), std::string("Finished:") + ToString(outcome)), kinds.end());
  }
}

struct SettingCase {
  const char* key;
  const char* value;
  bool fills;
  AdOutcome outcome;
  double videoSeconds;
  bool warns;
};

class SimulatedAdSettingsTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SimulatedAdSettingsTest, ReadsFillOutcomeAndLengthAndIgnoresMalformedValues) {
  const SettingCase& c = GetParam();
  LogCapture log;
  Settings settings;
  settings.Set(c.key, c.value);
  SimulatedAdOptions options = Rewarded();
  options.videoSeconds = 3;
  options.ReadSettings(settings, "B");
  EXPECT_EQ(options.placements[0].fills, c.fills);
  EXPECT_EQ(options.placements[0].outcome, c.outcome);
  EXPECT_DOUBLE_EQ(options.videoSeconds, c.videoSeconds);
  EXPECT_EQ(!log.Warnings().empty(), c.warns);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SimulatedAdSettingsTest,
    ::testing::Values(SettingCase{"ads.B.rewarded.ready", "false", false, AdOutcome::Finished, 3, false},
                      SettingCase{"ads.B.rewarded.outcome", "skipped", true, AdOutcome::Skipped, 3, false},
                      SettingCase{"ads.B.rewarded.outcome", "failed", true, AdOutcome::Failed, 3, false},
                      SettingCase{"ads.videoSeconds", "5.5", true, AdOutcome::Finished, 5.5, false},
                      SettingCase{"ads.A.rewarded.ready", "false", true, AdOutcome::Finished, 3, false},
                      SettingCase{"ads.B.rewarded.ready", "maybe", true, AdOutcome::Finished, 3, true},
                      SettingCase{"ads.B.rewarded.outcome", "watched", true, AdOutcome::Finished, 3, true},
                      SettingCase{"ads.videoSeconds", "-2", true, AdOutcome::Finished, 3, true},
                      SettingCase{"ads.videoSeconds", "3s", true, AdOutcome::Finished, 3, true}));

}  // namespace
}  // namespace lh::test
