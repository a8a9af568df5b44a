// The achievements measured from the player's stored record: a feat is earned and announced once,
// never again, across a restart too; each counter reads what the game itself writes (the kill
// counter of the quests, the levels won and their stars, the met kinds, the gem balance, and the
// keys the endless and daily modes store).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/Master.h"
#include "data/EnemyDataController.h"
#include "data/LevelDataController.h"
#include "data/QuestDataController.h"
#include "engine/core/World.h"
#include "progress/AchievementController.h"
#include "services/promotion/MyToast.h"
#include "tests/progress/ClockedGame.h"

namespace lh::test {
namespace {

// Each test starts a game on its own temporary folder, puts a stat into the stored record through
// a controller or a preference key, and then asks the achievement controller what it makes of it.
// There are two ways to ask: ProgressOf reads a counter at once, while running the game for a
// second or more lets the periodic look mark feats as earned and announce them. The controllers
// are reached through global pointers, so a game must be alive before Feats or Master is used. The
// fixed noon gives the daily streak cases a known today.
const char* kNoon = "2027-03-10 12:00:00";

AchievementController& Feats() {
  EXPECT_TRUE(AchievementController::mee);
  return *AchievementController::mee;
}

// Looks the feat up by id in the loaded table, so the cases depend on its ids. An unknown id fails
// the expectation, but EXPECT does not stop the function, so an empty Progress is returned instead
// of dereferencing the end iterator.
AchievementController::Progress ProgressOf(const std::string& id) {
  const auto& list = Feats().table.ListAchievementData;
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.AchievementID == id; });
  EXPECT_NE(it, list.end()) << id;
  return it == list.end() ? AchievementController::Progress{} : Feats().ProgressOf(*it);
}

TEST(Achievements, AFeatIsAnnouncedOnceWhenEarnedAndNeverAgainAfterARestart) {
  TempFolder data;
  {
    ClockedGame g(data.Path(), At(kNoon));
    // The toast overlay the start scene brings, so the announcement reaches the screen.
    ASSERT_NE(g.Game().GetWorld().Instantiate("Services/MyToast"), nullptr);
    Master::QuestData->SetProgressValue("01", 99);
    // Earning happens in the periodic look, so the game has to run past it before the negative
    // check means anything.
    g.Game().RunFor(1.5);
    EXPECT_FALSE(Feats().IsEarned("06")) << "99 of 100 kills";
    Master::QuestData->IncreaseProgressValue("01", 0, true);  // the 100th kill, as a dying enemy adds it
    g.Game().RunFor(1.5);
    const std::vector<std::string> once{"Achievement earned: Zombie Hunter"};
    EXPECT_EQ(Feats().Announced(), once);
    ASSERT_TRUE(MyToast::mee);
    // Counts in the toast's own history, because the controller's list alone would not show that
    // the text reached the overlay, or reached it twice.
    EXPECT_EQ(std::count(MyToast::mee->History().begin(), MyToast::mee->History().end(), once.front()), 1);
    g.Game().RunFor(3);
    // A direct look on top of the periodic ones must find nothing new, since the feat is already
    // marked as earned.
    EXPECT_TRUE(Feats().CheckAchievements().empty());
    EXPECT_EQ(Feats().Announced(), once) << "announced again";
  }
  // The block above has destroyed the first game by now, while the folder outlives both, so this
  // run knows just what was stored.
  ClockedGame again(data.Path(), At(kNoon));
  again.Game().RunFor(3);
  EXPECT_TRUE(Feats().IsEarned("06"));
  EXPECT_EQ(ProgressOf("06").value, 100);
  // The announced list starts empty in a new run; an entry here would mean the earned mark was not
  // restored before the first look.
  EXPECT_TRUE(Feats().Announced().empty()) << "announced again after the restart";
}

TEST(Achievements, NothingIsAnnouncedWhileABattleRuns) {
  TempFolder data;
  // Passing false skips the start in the menu, so that the battle scene is the first one started.
  ClockedGame g(data.Path(), At(kNoon), false);
  g.Game().Start("Play");
  // 150 is well past the 100 kills needed, so the feat is due and the running battle is what holds
  // it back.
  Master::QuestData->SetProgressValue("01", 150);
  g.Game().RunFor(3);
  EXPECT_TRUE(Feats().Announced().empty());
  EXPECT_FALSE(Feats().IsEarned("06"));
}

struct CounterCase {
  const char* name;
  std::function<void(ClockedGame&)> write;  ///< as the game writes the stat
  std::string id;
  int value;
  int target;
};

void PrintTo(const CounterCase& c, std::ostream* out) { *out << c.name; }

class AchievementCounterTest : public ::testing::TestWithParam<CounterCase> {};

TEST_P(AchievementCounterTest, ProgressReadsTheStatTheGameWrites) {
  const CounterCase& c = GetParam();
  TempFolder data;
  ClockedGame g(data.Path(), At(kNoon));
  c.write(g);
  // No frames are run between the write and this read. That is why earned stays false even where
  // the value meets the target, as with 20 of 20 waves or 1 of 1 daily wins.
  const AchievementController::Progress p = ProgressOf(c.id);
  EXPECT_EQ(p.value, c.value);
  EXPECT_EQ(p.target, c.target);
  EXPECT_FALSE(p.earned) << "earned only by the periodic look, not by reading";
}

void Kills(int n) {
  for (int i = 0; i < n; ++i) Master::QuestData->IncreaseProgressValue("01", 0, true);
}

INSTANTIATE_TEST_SUITE_P(
    Achievements, AchievementCounterTest,
    ::testing::Values(
        CounterCase{"KillsCountFromTheQuestCounter", [](ClockedGame&) { Kills(3); }, "07", 3, 1000},
        CounterCase{"LevelReachedIsTheHighestWon", [](ClockedGame&) { Master::LevelData->SetLastLevel(12); }, "11",
                    12, 15},
        CounterCase{"CampaignCountsToTheLastLevelOfTheTable",
                    [](ClockedGame&) { Master::LevelData->SetLastLevel(44); }, "13", 44, 45},
        CounterCase{"ThreeStarLevelsOfTheWholeTable",
                    [](ClockedGame&) {
                      // Levels 1 and 3 hold three stars and level 2 holds two, so the count is 2;
                      // the target is the 45 levels of the table, not the 3 won.
                      LevelDataController& levels = *Master::LevelData;
                      levels.SetLastLevel(3);
                      levels.SetStarAtLevel(1, 3);
                      levels.SetStarAtLevel(2, 2);
                      levels.SetStarAtLevel(3, 3);
                    },
                    "15", 2, 45},
        CounterCase{"KindsMetOfEveryKind",
                    [](ClockedGame&) {
                      Master::EnemyData->UnlockEnemy("01");
                      Master::EnemyData->UnlockEnemy("04");
                    },
                    "10", 2, 9},
        CounterCase{"GemsEarnedFromTheBalance", [](ClockedGame& g) { g.Stats().SetGem(g.Stats().Gem() + 40); }, "19",
                    40, 500},
        CounterCase{"GemsSpentAreNotEarned",
                    [](ClockedGame& g) {
                      // The balance goes up by 40 and down by 30, yet the counter stays at 40: it
                      // adds up the rises and ignores the falls.
                      g.Stats().SetGem(g.Stats().Gem() + 40);
                      g.Stats().SetGem(g.Stats().Gem() - 30);
                    },
                    "19", 40, 500},
        CounterCase{"EndlessBestWaveFromItsKey",
                    [](ClockedGame& g) {
                      g.Prefs().Plain().SetInt("EndlessBestWave", 12);
                      g.Prefs().Save();
                    },
                    "20", 12, 20},
        CounterCase{"EndlessBestWaveProtectedAndBeyondTheTarget",
                    [](ClockedGame& g) {
                      // The protected store is read as well as the plain one, and a best wave of
                      // 31 is cut to the target of 20.
                      g.Prefs().Protected().SetInt("EndlessBestWave", 31);
                      g.Prefs().Save();
                    },
                    "20", 20, 20},
        CounterCase{"DailyStreakWonYesterdayHolds",
                    [](ClockedGame& g) {
                      g.Prefs().Plain().SetInt("DailyStreak", 5);
                      g.Prefs().Plain().SetString("DailyLastWon", "2027-03-09");
                    },
                    "22", 5, 7},
        CounterCase{"DailyStreakWonTodayHolds",
                    [](ClockedGame& g) {
                      g.Prefs().Protected().SetInt("DailyStreak", 6);
                      g.Prefs().Protected().SetString("DailyLastWon", "2027-03-10");
                    },
                    "22", 6, 7},
        CounterCase{"DailyStreakWithADayMissedIsBroken",
                    [](ClockedGame& g) {
                      // Today is the 10th and the last win was on the 8th, so the 9th was missed
                      // and the stored streak of 5 reads as 0.
                      g.Prefs().Plain().SetInt("DailyStreak", 5);
                      g.Prefs().Plain().SetString("DailyLastWon", "2027-03-08");
                    },
                    "22", 0, 7},
        CounterCase{"DailyWonOnceADateIsStored",
                    [](ClockedGame& g) { g.Prefs().Plain().SetString("DailyLastWon", "2026-12-01"); }, "21", 1, 1},
        CounterCase{"DailyWonNotForAStampThatIsNoDate",
                    [](ClockedGame& g) { g.Prefs().Plain().SetString("DailyLastWon", "yesterday"); }, "21", 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Achievements, AWeekOfDailyWinsStaysEarnedWhenTheRunBreaksLater) {
  TempFolder data;
  ClockedGame g(data.Path(), At(kNoon));
  g.Prefs().Plain().SetInt("DailyStreak", 7);
  g.Prefs().Plain().SetString("DailyLastWon", "2027-03-10");
  g.Game().RunFor(1.5);
  EXPECT_TRUE(Feats().IsEarned("22"));
  // Five days on, the last win is too old for the streak to hold; an unearned feat would now read
  // 0, as in the case with a missed day.
  g.Clock().Advance(std::chrono::hours(24 * 5));
  const AchievementController::Progress p = ProgressOf("22");
  EXPECT_TRUE(p.earned);
  EXPECT_EQ(p.value, 7) << "an earned feat stays full";
}

}  // namespace
}  // namespace lh::test
