// What the daily and endless modes keep, in the real preferences on disk: a day pays once however
// often the game restarts, the streak counts days won in a row, the best endless wave only rises,
// and a stored value the game never wrote is read as nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "progress/ModeRecords.h"
#include "engine/platform/LocalClock.h"
#include "engine/prefs/Preferences.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {
namespace {

class ModeRecordsTest : public ::testing::Test {
 protected:
  /// A win on `date` by a game started afresh on the data folder; true when the day paid.
  bool WinAfterRestart(const std::string& date) {
    Preferences prefs(data.Path());
    return ModeRecords(prefs).RecordDailyWin(date);
  }
  ModeRecords Read() {
    prefs_ = std::make_unique<Preferences>(data.Path());
    return ModeRecords(*prefs_);
  }

  TempFolder data;
  std::unique_ptr<Preferences> prefs_;
};

TEST_F(ModeRecordsTest, ADayPaysOnceAcrossRestarts) {
  EXPECT_TRUE(WinAfterRestart("2026-12-25"));
  EXPECT_FALSE(WinAfterRestart("2026-12-25"));
  EXPECT_FALSE(WinAfterRestart("2026-12-25"));
  ModeRecords records = Read();
  EXPECT_EQ(records.DailyLastWon(), "2026-12-25");
  EXPECT_TRUE(records.DailyWonOn("2026-12-25"));
  EXPECT_FALSE(records.DailyWonOn("2026-12-26"));
  EXPECT_EQ(records.DailyStreak(), 1);
}

TEST_F(ModeRecordsTest, TheStreakCountsDaysWonInARow) {
  EXPECT_TRUE(WinAfterRestart("2026-12-30"));
  EXPECT_TRUE(WinAfterRestart("2026-12-31"));
  EXPECT_TRUE(WinAfterRestart("2027-01-01"));  // across the year's end
  EXPECT_EQ(Read().DailyStreak(), 3);
  EXPECT_TRUE(WinAfterRestart("2027-01-03"));  // a day missed
  EXPECT_EQ(Read().DailyStreak(), 1);
  EXPECT_EQ(Read().DailyLastWon(), "2027-01-03");
}

TEST_F(ModeRecordsTest, AStoredTextThatIsNoDateCountsAsNoDayWon) {
  {
    Preferences prefs(data.Path());
    prefs.Protected().SetString(ModeRecords::kDailyLastWon, "yesterday");
    prefs.Protected().SetInt(ModeRecords::kDailyStreak, 40);
    prefs.Save();
  }
  EXPECT_EQ(Read().DailyStreak(), 0);
  EXPECT_TRUE(WinAfterRestart("2026-12-25"));
  EXPECT_EQ(Read().DailyStreak(), 1);
  EXPECT_FALSE(WinAfterRestart("2026-13-01"));
}

TEST_F(ModeRecordsTest, TheBestEndlessWaveOnlyRises) {
  {
    Preferences prefs(data.Path());
    ModeRecords records(prefs);
    EXPECT_EQ(records.EndlessBestWave(), 0);
    EXPECT_TRUE(records.RecordEndlessWave(7));
    EXPECT_FALSE(records.RecordEndlessWave(4));
  }
  EXPECT_EQ(Read().EndlessBestWave(), 7);
}

struct CountdownCase {
  const char* now;
  long long seconds;
};

class CountdownTest : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(CountdownTest, RunsToTheNextMidnight) {
  EXPECT_EQ(ModeRecords::SecondsToNextDay(*ParseDateTime(GetParam().now)), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Daily, CountdownTest,
                         ::testing::Values(CountdownCase{"2026-12-25 00:00:00", 86400},
                                           CountdownCase{"2026-12-25 23:59:59", 1},
                                           CountdownCase{"2026-12-31 12:00:00", 43200}));

TEST(ModeRecords, TheDayBefore) {
  EXPECT_EQ(ModeRecords::DayBefore("2027-01-01"), "2026-12-31");
  EXPECT_EQ(ModeRecords::DayBefore("2028-03-01"), "2028-02-29");
  EXPECT_EQ(ModeRecords::DayBefore("not a date"), "");
}

}  // namespace
}  // namespace lh::test
