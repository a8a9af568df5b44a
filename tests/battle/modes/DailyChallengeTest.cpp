// The daily challenge is a function of the date alone: the same date gives the same level on every
// run and every machine (the seed is a fixed hash of the date's text), other dates give other
// levels, and the level keeps its pattern's field, waves and lane crowding so its difficulty stays
// in the band of the late first stage.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/modes/DailyChallenge.h"
#include "progress/ModeRecords.h"
#include "data/LevelDataController.h"
#include "data/TableFile.h"
#include "engine/core/Resources.h"
#include "engine/platform/LocalClock.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {

using Levels = LevelDataController::LevelDataCollection;

const Levels& ShippedLevels() {
  static const Levels levels = LoadTable<Levels>(Resources(ResourceFolder()));
  return levels;
}

const std::vector<std::string> kOpenUnits = {"01", "02", "03", "04"};

DailyChallenge Challenge(const std::string& date) { return MakeDailyChallenge(date, ShippedLevels(), kOpenUnits); }

/// The dates of `days` days from `first`.
std::vector<std::string> Days(const std::string& first, int days) {
  std::vector<std::string> dates;
  auto day = *ParseDate(first);
  for (int i = 0; i < days; ++i) {
    dates.push_back(FormatDate(day));
    day = *ParseDate(FormatDate(day + std::chrono::hours(36)));
  }
  return dates;
}

std::multiset<std::string> EnemyKinds(const LevelDataController::Waves& wave) {
  std::multiset<std::string> kinds;
  for (const auto& sequence : wave.ListSequences)
    for (const auto& enemy : sequence.ListEnemyAtSequence) kinds.insert(enemy.EnemyID);
  return kinds;
}

TEST(DailyChallenge, TheSeedIsTheFixedHashOfTheDate) {
  // 64-bit FNV-1a of the text: values any implementation of the hash gives.
  EXPECT_EQ(DailySeed(""), 14695981039346656037ull);
  EXPECT_EQ(DailySeed("2026-12-25"), 1756868175322290605ull);
  EXPECT_EQ(DailySeed("2027-01-01"), 16555414375628597224ull);
}

TEST(DailyChallenge, TheSameDateGivesTheSameLevel) {
  for (const std::string& date : Days("2026-12-20", 10)) {
    const DailyChallenge first = Challenge(date);
    // A second table read from the files, as another run would read it.
    const DailyChallenge again =
        MakeDailyChallenge(date, LoadTable<Levels>(Resources(ResourceFolder())), kOpenUnits);
    EXPECT_EQ(first, again) << date;
    EXPECT_EQ(first.date, date);
  }
}

TEST(DailyChallenge, DifferentDatesGiveDifferentLevels) {
  const std::vector<std::string> dates = Days("2026-12-25", 60);
  std::set<int> patterns;
  std::set<DailyChallenge::Rule> rules;
  for (std::size_t i = 0; i < dates.size(); ++i) {
    const DailyChallenge today = Challenge(dates[i]);
    patterns.insert(today.patternLevel);
    rules.insert(today.rule);
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(today.level, Challenge(dates[j]).level) << dates[i] << " " << dates[j];
  }
  // Over two months every pattern level and every rule comes up.
  EXPECT_EQ(patterns.size(), static_cast<std::size_t>(DailyChallenge::kLastPatternLevel -
                                                      DailyChallenge::kFirstPatternLevel + 1));
  EXPECT_EQ(rules.size(), static_cast<std::size_t>(DailyChallenge::kRules));
}

TEST(DailyChallenge, KeepsThePatternsFieldWavesAndRhythmWithItsLanesSwapped) {
  for (const std::string& date : Days("2026-12-25", 30)) {
    const DailyChallenge c = Challenge(date);
    ASSERT_GE(c.patternLevel, DailyChallenge::kFirstPatternLevel);
    ASSERT_LE(c.patternLevel, DailyChallenge::kLastPatternLevel);
    const auto& pattern = ShippedLevels().ListLevelData[c.patternLevel - 1];
    EXPECT_EQ(c.level.NumberOfLanes, pattern.NumberOfLanes);
    EXPECT_EQ(c.level.NumberOfPositionsCanBuildUnitInLane, pattern.NumberOfPositionsCanBuildUnitInLane);
    EXPECT_EQ(c.level.NumberOfUnitsAllowedDead, pattern.NumberOfUnitsAllowedDead);
    EXPECT_EQ(c.level.InitialGold, pattern.InitialGold + (c.rule == DailyChallenge::Rule::DoubleCoins
                                                              ? 0
                                                              : DailyChallenge::kRuleGold));
    ASSERT_EQ(c.level.ListWaves.size(), pattern.ListWaves.size());
    // Each pattern lane maps to one lane of the day, and no two to the same.
    std::map<int, int> laneOf;
    std::set<int> used;
    for (std::size_t w = 0; w < pattern.ListWaves.size(); ++w) {
      EXPECT_EQ(EnemyKinds(c.level.ListWaves[w]), EnemyKinds(pattern.ListWaves[w])) << date << " wave " << w + 1;
      const auto& made = c.level.ListWaves[w].ListSequences;
      const auto& shipped = pattern.ListWaves[w].ListSequences;
      ASSERT_EQ(made.size(), shipped.size());
      for (std::size_t s = 0; s < made.size(); ++s) {
        EXPECT_EQ(made[s].Time, shipped[s].Time);
        ASSERT_EQ(made[s].ListEnemyAtSequence.size(), shipped[s].ListEnemyAtSequence.size());
        for (std::size_t e = 0; e < made[s].ListEnemyAtSequence.size(); ++e) {
          const int from = shipped[s].ListEnemyAtSequence[e].Lane;
          const int to = made[s].ListEnemyAtSequence[e].Lane;
          auto [at, fresh] = laneOf.emplace(from, to);
          EXPECT_EQ(at->second, to) << date << ": lane " << from << " went to two lanes";
          if (fresh) {
            EXPECT_TRUE(used.insert(to).second) << date << ": two lanes went to lane " << to;
          }
        }
      }
    }
  }
}

TEST(DailyChallenge, TheTwoUnitRuleKeepsTheFirstKindAndOneOther) {
  int seen = 0;
  std::set<std::string> seconds;
  for (const std::string& date : Days("2026-12-25", 60)) {
    const DailyChallenge c = Challenge(date);
    if (c.rule != DailyChallenge::Rule::TwoUnitKinds) {
      EXPECT_TRUE(c.unitKinds.empty());
      EXPECT_TRUE(c.AllowsUnit("08"));
      continue;
    }
    ++seen;
    ASSERT_EQ(c.unitKinds.size(), 2u) << date;
    EXPECT_EQ(c.unitKinds[0], "01");
    EXPECT_NE(std::find(kOpenUnits.begin() + 1, kOpenUnits.end(), c.unitKinds[1]), kOpenUnits.end());
    seconds.insert(c.unitKinds[1]);
    EXPECT_TRUE(c.AllowsUnit(c.unitKinds[1]));
    EXPECT_FALSE(c.AllowsUnit("08"));
  }
  EXPECT_GT(seen, 0);
  EXPECT_GT(seconds.size(), 1u);
}

TEST(DailyChallenge, RefusesTablesTooShortForIt) {
  Levels shortTable = ShippedLevels();
  shortTable.ListLevelData.resize(DailyChallenge::kLastPatternLevel - 1);
  EXPECT_THROW(MakeDailyChallenge("2026-12-25", shortTable, kOpenUnits), std::invalid_argument);
  EXPECT_THROW(MakeDailyChallenge("2026-12-25", ShippedLevels(), {}), std::invalid_argument);
}

}  // namespace
}  // namespace lh::test
