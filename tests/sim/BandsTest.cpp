// The difficulty bands, judged on made-up runs: each case breaks one rule (or none), and exactly the
// band of that rule must say so.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "app/sim/Bands.h"

namespace lh::sim {
namespace {

constexpr float kMiddle = 710;

/// A campaign of levels 1–45, each won at the first attempt, the margin falling within each stage
/// from well outside the middle to well inside it; `change` then alters a level.
CampaignResult Campaign(const std::function<void(LevelRow&)>& change = {}) {
  CampaignResult run;
  for (int level = 1; level <= 45; ++level) {
    LevelRow row;
    row.attempts = 1;
    row.result.level = level;
    row.result.won = true;
    row.result.middlePx = kMiddle;
    const int first = level <= 15 ? 1 : level <= 29 ? 16 : 30;
    row.result.closestApproachPx = 900 - 50.0f * static_cast<float>(level - first);
    row.result.endingReached = level == 45;
    if (change) change(row);
    run.levels.push_back(row);
  }
  run.endingReached = true;
  run.allWon = true;
  return run;
}

/// The bot without upgrades, stopping at `level` (0: winning everything).
CampaignResult Bare(int level) {
  CampaignResult run = Campaign();
  if (level > 0) {
    run.levels.resize(static_cast<size_t>(level));
    run.levels.back().result.won = false;
    run.levels.back().attempts = 4;
    run.allWon = false;
    run.endingReached = false;
  }
  return run;
}

struct BandCase {
  const char* name;
  std::function<void(LevelRow&)> change;
  int bareStopsAt;
  const char* broken;  ///< the band that must break, or "" for none
};

class Bands : public testing::TestWithParam<BandCase> {};

TEST_P(Bands, OnlyTheBandWhoseRuleBreaksFails) {
  const CampaignResult bare = Bare(GetParam().bareStopsAt);
  const auto bands = CheckBands(Campaign(GetParam().change), &bare);
  ASSERT_EQ(bands.size(), 4u);
  for (const Band& band : bands) EXPECT_EQ(band.held, band.name != GetParam().broken) << band.name << ": " << band.detail;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Bands,
    testing::Values(
        BandCase{"AllHold", {}, 38, ""},
        BandCase{"ThreeAttemptsStillHold", [](LevelRow& r) { r.attempts = r.result.level == 12 ? 3 : 1; }, 38, ""},
        BandCase{"FourAttempts", [](LevelRow& r) { r.attempts = r.result.level == 12 ? 4 : 1; }, 38, "wins"},
        BandCase{"ALevelNeverWon", [](LevelRow& r) { r.result.won = r.result.level != 20; }, 38, "wins"},
        BandCase{"NoEndingAfterTheLastWin", [](LevelRow& r) { r.result.endingReached = false; }, 38, "wins"},
        // Stage 2 (levels 16-29): past the middle only from level 27 on, 3 of 14.
        BandCase{"StageTwoNeverTense",
                 [](LevelRow& r) {
                   if (r.result.level >= 16 && r.result.level <= 29)
                     r.result.closestApproachPx = r.result.level >= 27 ? 600 : 1200 - 10.0f * r.result.level;
                 },
                 38, "tension"},
        // Levels 1-9 do not count for tension: stage 1 is tense in 10-15 alone.
        BandCase{"EarlyLevelsAreFreeOfTension",
                 [](LevelRow& r) {
                   if (r.result.level < 10) r.result.closestApproachPx = 1400 - 10.0f * r.result.level;
                 },
                 38, ""},
        BandCase{"StageThreeGetsEasier",
                 [](LevelRow& r) {
                   if (r.result.level >= 30) r.result.closestApproachPx = 300 + 20.0f * (r.result.level - 30);
                 },
                 38, "margin"},
        BandCase{"WinsEverythingWithoutUpgrades", {}, 0, "upgrades"},
        BandCase{"StuckBeforeStageThreeWithoutUpgrades", {}, 24, "upgrades"},
        BandCase{"StuckAtTheLastLevelWithoutUpgrades", {}, 45, ""}),
    [](const testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

TEST(Bands, AStageWithTooFewLevelsShowsNoTrendAndTheUpgradeBandNeedsItsRun) {
  // A fast pass over levels 14, 15, 20 and 25: stage 1 has two levels, too few for a trend.
  CampaignResult run;
  for (int level : {14, 15, 20, 25, 30}) {
    LevelRow row;
    row.attempts = 1;
    row.result = {};
    row.result.level = level;
    row.result.won = true;
    row.result.middlePx = kMiddle;
    row.result.closestApproachPx = level == 15 ? 900 : 500;  // stage 1 rises, but over two levels only
    run.levels.push_back(row);
  }
  const auto bands = CheckBands(run, nullptr);
  ASSERT_EQ(bands.size(), 3u) << "no run without upgrades, no upgrade band";
  for (const Band& band : bands) EXPECT_TRUE(band.held) << band.name << ": " << band.detail;
}

}  // namespace
}  // namespace lh::sim
