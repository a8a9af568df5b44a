// The win rates of several runs, level by level: a level that needed a replay in one run counts as
// a win but not as a first-attempt win, and a level a run never reached is left out of its count.

#include <gtest/gtest.h>

#include "app/sim/Report.h"

namespace lh::sim {
namespace {

LevelRow Row(int level, bool won, int attempts, float closest) {
  LevelRow row;
  row.result.level = level;
  row.result.won = won;
  row.result.closestApproachPx = closest;
  row.attempts = attempts;
  return row;
}

TEST(WinRates, CountFirstAttemptWinsWinsAndAttemptsPerLevel) {
  CampaignResult first, second;
  first.levels = {Row(1, true, 1, 900), Row(2, true, 2, 300)};
  second.levels = {Row(1, true, 1, 700), Row(2, false, 4, 0)};  // the second run ends at level 2
  CampaignResult third;
  third.levels = {Row(1, true, 3, 500)};
  const nlohmann::json rates = WinRates({first, second, third});
  ASSERT_EQ(rates.size(), 2u);
  EXPECT_EQ(rates[0]["level"], 1);
  EXPECT_EQ(rates[0]["runs"], 3);
  EXPECT_DOUBLE_EQ(rates[0]["firstAttemptWinRate"].get<double>(), 0.667);
  EXPECT_DOUBLE_EQ(rates[0]["winRate"].get<double>(), 1.0);
  EXPECT_DOUBLE_EQ(rates[0]["meanAttempts"].get<double>(), 1.7);
  EXPECT_DOUBLE_EQ(rates[0]["meanClosestApproachPx"].get<double>(), 700);
  EXPECT_EQ(rates[1]["runs"], 2);
  EXPECT_DOUBLE_EQ(rates[1]["firstAttemptWinRate"].get<double>(), 0);
  EXPECT_DOUBLE_EQ(rates[1]["winRate"].get<double>(), 0.5);
  EXPECT_DOUBLE_EQ(rates[1]["meanAttempts"].get<double>(), 3);
}

}  // namespace
}  // namespace lh::sim
