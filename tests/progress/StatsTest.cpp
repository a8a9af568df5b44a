// The player's balances and counters: what each write reports to the quests, what is stored, the
// rating flag, stored values the game cannot have written, the tamper detector and the report.

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "core/Master.h"
#include "data/QuestDataController.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefDatabase.h"
#include "progress/StatsController.h"
#include "tests/engine/prefs/RawPrefsFile.h"
#include "tests/progress/ClockedGame.h"

namespace lh::test {
namespace {

// Checks the stats controller over whole game runs rather than on a single object. Most tests
// start a ClockedGame on a temporary folder, let it write and end inside an inner scope, then
// start a second one on the same folder and read what was stored. The scope matters: the first
// game must be gone before the folder is opened again. States that the setters would not produce
// are written straight into the preference stores, or into the database by SQL while no game runs.
const LocalClock::TimePoint kMorning = At("2024-05-21 10:00:00");

enum class Balance { Gem, Star };

struct BalanceCase {
  const char* name;
  Balance balance;
  int from;
  int to;
  const char* quest;
  // Expected for the second write only: the size of a rise, and 0 for a fall or an equal value.
  int reported;  ///< added to the quest's progress
};
void PrintTo(const BalanceCase& c, std::ostream* out) { *out << c.name; }


class BalanceTest : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(BalanceTest, ARiseIsReportedAndEveryWriteIsSaved) {
  const BalanceCase& c = GetParam();
  TempFolder data;
  {
    ClockedGame g(data.Path(), kMorning);
    StatsController& stats = g.Stats();
    auto set = [&](int v) { c.balance == Balance::Gem ? stats.SetGem(v) : stats.SetStar(v); };
    set(c.from);
    // Read after the starting balance is set, because that write can itself count as a rise. For
    // GemsGained only the step from 10 to 25 is measured, which must add 15.
    const int before = Master::QuestData->GetCurrentProgressValue(c.quest);
    set(c.to);
    EXPECT_EQ(Master::QuestData->GetCurrentProgressValue(c.quest) - before, c.reported);
  }
  // A new game on the same folder has nothing in memory from the first, so the balance it shows
  // must come from storage.
  ClockedGame again(data.Path(), kMorning);
  EXPECT_EQ(c.balance == Balance::Gem ? again.Stats().Gem() : again.Stats().Star(), c.to);
}

// The last case rises by more than an int can hold, so the expected report is capped at INT_MAX
// instead of wrapping round. The stars case stores -20 as it is: a balance may be negative, and
// the fall from 5 reports nothing.
INSTANTIATE_TEST_SUITE_P(Stats, BalanceTest,
                         ::testing::Values(BalanceCase{"GemsGained", Balance::Gem, 10, 25, "08", 15},
                                           BalanceCase{"GemsSpent", Balance::Gem, 25, 5, "08", 0},
                                           BalanceCase{"SameGemsAgain", Balance::Gem, 25, 25, "08", 0},
                                           BalanceCase{"StarsGained", Balance::Star, 0, 300, "09", 300},
                                           BalanceCase{"StarsBelowZeroAreNotBounded", Balance::Star, 5, -20, "09", 0},
                                           BalanceCase{"RiseAcrossTheWholeRange", Balance::Gem, INT_MIN, INT_MAX,
                                                       "08", INT_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the tests that fill the stores by hand, this one never calls Save. The two counts differ,
// so mixing up their entries would show.
TEST(Stats, CountersAreStoredAtOnce) {
  TempFolder data;
  {
    ClockedGame g(data.Path(), kMorning);
    g.Stats().SetTimesPlay(4);
    g.Stats().SetTimesLevelComplete(3);
  }
  ClockedGame again(data.Path(), kMorning);
  EXPECT_EQ(again.Stats().TimesPlay(), 4);
  EXPECT_EQ(again.Stats().TimesLevelComplete(), 3);
}

struct RatingCase {
  const char* name;
  int plain;      ///< -1: absent
  int protected_; ///< -1: absent
  bool clicked;
};
void PrintTo(const RatingCase& c, std::ostream* out) { *out << c.name; }


class RatingFlagTest : public ::testing::TestWithParam<RatingCase> {};

// Tells an absent entry from a stored 0: only values of 0 or more are written, so -1 leaves the
// key out of that store.
TEST_P(RatingFlagTest, PlainEntryCountsWhenNoProtectedOneExists) {
  const RatingCase& c = GetParam();
  TempFolder data;
  {
    ClockedGame g(data.Path(), kMorning);
    if (c.plain >= 0) g.Prefs().Plain().SetInt("isClickedRating", c.plain);
    if (c.protected_ >= 0) g.Prefs().Protected().SetInt("isClickedRating", c.protected_);
    g.Prefs().Save();
  }
  ClockedGame again(data.Path(), kMorning);
  EXPECT_EQ(again.Stats().isClickedRating, c.clicked);
}

// In the last case the plain entry says 1 and the protected one 0, and the flag must be false: the
// presence of the protected entry decides, not its value.
INSTANTIATE_TEST_SUITE_P(Stats, RatingFlagTest,
                         ::testing::Values(RatingCase{"Neither", -1, -1, false}, RatingCase{"PlainOne", 1, -1, true},
                                           RatingCase{"ProtectedOne", -1, 1, true},
                                           RatingCase{"ProtectedZeroWins", 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Energy above the cap reads as the cap, a counter below zero as zero: each with a warning that
// names the key, never the value.
TEST(Stats, StoredCountersOutOfRangeReadAsTheNearestEnd) {
  TempFolder data;
  {
    ClockedGame g(data.Path(), kMorning);
    // Goes past the setters, straight into the store, so the range check on reading is what gets
    // tested.
    g.Prefs().Protected().SetInt("TimesPlay", -5);
    g.Prefs().Protected().SetInt("Energy", 7);
    g.Prefs().Protected().SetInt("Gem", -7);  // a balance has no bound
    g.Prefs().Save();
  }
  // Capturing starts before the game does, so a warning given while the stored values load is
  // caught too.
  LogCapture log;
  ClockedGame again(data.Path(), kMorning);
  EXPECT_EQ(again.Stats().TimesPlay(), 0);
  EXPECT_EQ(again.Stats().Energy(), 5);
  EXPECT_EQ(again.Stats().Gem(), -7);
  EXPECT_TRUE(log.Contains("'TimesPlay'"));
  EXPECT_TRUE(log.Contains("'Energy'"));
  EXPECT_FALSE(log.Contains("'Gem'"));
  for (const std::string& line : log.Warnings()) {
    if (line.find("'Energy'") == std::string::npos) continue;
    // Looks for the digit anywhere in the line, so this message may not hold a 7 for another
    // reason either.
    EXPECT_EQ(line.find('7'), std::string::npos) << "stored values are not logged: " << line;
  }
}

// The values set here all differ, so a report that swaps two fields fails. TimesLevelComplete is
// left unset and must still appear, as 0.
TEST(Stats, ReportShowsTheBalancesAndCounters) {
  TempFolder data;
  ClockedGame g(data.Path(), kMorning);
  g.Stats().SetGem(12);
  g.Stats().SetStar(340);
  g.Stats().SetEnergy(3);
  g.Stats().SetTimesPlay(2);
  Master::LevelData->SetLastLevel(6);
  const nlohmann::json stats = g.Game().GetGame().Report().at("stats");
  EXPECT_EQ(stats.at("Gem"), 12);
  EXPECT_EQ(stats.at("Star"), 340);
  EXPECT_EQ(stats.at("Energy"), 3);
  EXPECT_EQ(stats.at("MaxEnergy"), 5);
  EXPECT_EQ(stats.at("timeRemainingCountdownEnergy"), g.Stats().timeRemainingCountdownEnergy);
  EXPECT_EQ(stats.at("TimesPlay"), 2);
  EXPECT_EQ(stats.at("TimesLevelComplete"), 0);
  EXPECT_EQ(stats.at("lastLevel"), 6);
}

TEST(AntiCheat, TamperedEntryIsLoggedByKeyRemovedAndTheGameQuits) {
  TempFolder data;
  {
    ClockedGame g(data.Path(), kMorning);
    g.Stats().SetGem(40);
  }
  {
    // Opened only after the first game has ended. The SQL changes the value behind the store's
    // back, which is what the next start has to notice.
    RawPrefsFile file(data.Path() / PrefDatabase::kFileName);
    file.Exec("UPDATE protected SET value = 987654 WHERE key = 'Gem'");
  }
  {
    LogCapture log;
    ClockedGame g(data.Path(), kMorning);
    EXPECT_TRUE(g.Game().GetWorld().QuitRequested());
    EXPECT_TRUE(log.Contains("'Gem'"));
    EXPECT_FALSE(log.Contains("987654")) << "values are never logged";
    EXPECT_EQ(g.Stats().Gem(), 0) << "a tampered value reads as absent";
  }
  {
    RawPrefsFile file(data.Path() / PrefDatabase::kFileName);
    // Rules out only the edited value, so a fresh entry written for the key would pass as well.
    EXPECT_NE(file.Query("SELECT value FROM protected WHERE key = 'Gem'"), "987654");
  }
  ClockedGame next(data.Path(), kMorning);
  EXPECT_FALSE(next.Game().GetWorld().QuitRequested()) << "the next start is not locked out";
  EXPECT_TRUE(next.Prefs().Protected().TamperedKeys().empty());
}

}  // namespace
}  // namespace lh::test
