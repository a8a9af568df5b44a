// Rewards: what a win pays, first time and replayed; the free and share rewards, their amounts by
// level reached, their waits and days on the local clock; and stored texts the game cannot read.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <ostream>
#include <string>

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "progress/FreeRewardController.h"
#include "progress/RewardController.h"
#include "progress/StatsController.h"
#include "tests/progress/ClockedGame.h"

namespace lh::test {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// Two reward paths are checked here. Winning a level pays stars and gems straight into the
// balances, while the free and share rewards offer a drawn pair that is kept in the preferences
// until it is claimed. The suites built on RewardGame share one running game, whose clock, reward
// keys and level are reset before each test. The tests then set lastLevel or the clock and compare
// results, balances or stored texts. Parsing a stored pair needs no game and is tested alone at
// the end.
const LocalClock::TimePoint kTen = At("2024-05-21 10:00:00");

/// One game on fresh data for a whole suite of cases.
class RewardGame : public ::testing::Test {
 protected:
  // The folder must exist before the game that runs on it, and the teardown deletes the two in the
  // opposite order.
  static void SetUpTestSuite() {
    data = new TempFolder();
    game = new ClockedGame(data->Path(), kTen);
  }
  static void TearDownTestSuite() {
    delete game;
    delete data;
  }
  // Puts back what the tests change through the shared game: the clock, the stored waits and
  // pairs, and the level. The star and gem balances are not reset, so a test has to compare
  // differences or set them itself.
  void SetUp() override {
    game->Clock().Set(kTen);
    for (const char* key : {"DateTimeGetReward", "CurrentRandomReward", "DateTimeGetShareFacebookReward",
                            "CurrentShareFacebookReward"})
      game->Prefs().Plain().DeleteKey(key);
    Master::LevelData->lastLevel = 0;
  }
  static TempFolder* data;
  static ClockedGame* game;
};
TempFolder* RewardGame::data = nullptr;
ClockedGame* RewardGame::game = nullptr;

struct WinCase {
  int level;
  int stars;
  int starsPaid;
  int gemsFirstClear;
  int gemsReplay;
};
void PrintTo(const WinCase& c, std::ostream* out) { *out << "level " << c.level << ", " << c.stars << " stars"; }


// RewardGame already derives from the test base class, so the parameter comes from the bare
// interface; TestWithParam would bring in that base a second time.
class WinRewardTest : public RewardGame, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinRewardTest, StarsGrowWithLevelAndStarsGemsAreCutOnAReplay) {
  const WinCase& c = GetParam();
  StatsController& stats = game->Stats();
  const int starsBefore = stats.Star();
  const int gemsBefore = stats.Gem();
  // The level being won lies above the last one reached, which makes this a first clear; setting
  // lastLevel to the level itself further down makes it a replay.
  Master::LevelData->lastLevel = c.level - 1;
  // Despite its name, the call also pays the gems into the balance. The sums at the end rely on
  // two gem calls and one star call: at level 20 with 3 stars that is 10 plus 3 gems and 511
  // stars.
  EXPECT_EQ(RewardController::GetGemReward(c.level, c.stars), c.gemsFirstClear);
  EXPECT_EQ(RewardController::GetStarReward(c.level, c.stars), c.starsPaid);
  Master::LevelData->lastLevel = c.level;
  EXPECT_EQ(RewardController::GetGemReward(c.level, c.stars), c.gemsReplay);
  EXPECT_EQ(stats.Star() - starsBefore, c.starsPaid);
  EXPECT_EQ(stats.Gem() - gemsBefore, c.gemsFirstClear + c.gemsReplay);
}

INSTANTIATE_TEST_SUITE_P(Rewards, WinRewardTest,
                         ::testing::Values(WinCase{1, 1, 63, 3, 1}, WinCase{1, 3, 83, 4, 1}, WinCase{5, 2, 105, 4, 1},
                                           WinCase{10, 3, 196, 6, 1}, WinCase{20, 3, 511, 10, 3}));

TEST_F(RewardGame, WinRewardsNeverTurnNegativeHoweverFarTheLevel) {
  int stars = 0;
  for (int level = 1; level <= 400; level += 7) {
    // Emptied in each round, so the payouts do not pile up in the balance over the loop.
    Master::Stats->SetStar(0);
    Master::Stats->SetGem(0);
    const int paid = RewardController::GetStarReward(level, 3);
    EXPECT_GE(paid, stars) << "level " << level;
    EXPECT_GE(RewardController::GetGemReward(level, 3), 0) << "level " << level;
    stars = paid;
  }
  // The last round is level 400, since 1 plus 57 steps of 7 is 400, and its payout has reached the
  // top of the int range.
  EXPECT_EQ(stars, INT_MAX) << "the growth ends at the top of the range";
  // Ten below the top, a payout at level 300 would overflow a plain int sum; the balance has to
  // stop at INT_MAX instead.
  Master::Stats->SetStar(INT_MAX - 10);
  RewardController::GetStarReward(300, 3);
  EXPECT_EQ(Master::Stats->Star(), INT_MAX) << "the balance stays at the top too";
}

struct DrawCase {
  int lastLevel;
  int type;
  int gemsLow, gemsHigh, starsLow, starsHigh;
};
void PrintTo(const DrawCase& c, std::ostream* out) { *out << "type " << c.type << " at lastLevel " << c.lastLevel; }


class FreeRewardAmountTest : public RewardGame, public ::testing::WithParamInterface<DrawCase> {};

// The bounds are compared for equality, so 200 draws have to hit both ends of each range and never
// leave it. At lastLevel 30 the free reward's stars run from 304 to 456, which is 7.6 times the 40
// to 60 of level 0.
TEST_P(FreeRewardAmountTest, DrawnAmountsGrowWithTheLevelReached) {
  const DrawCase& c = GetParam();
  Master::LevelData->lastLevel = c.lastLevel;
  int gemsLow = INT_MAX, gemsHigh = INT_MIN, starsLow = INT_MAX, starsHigh = INT_MIN;
  for (int draw = 0; draw < 200; ++draw) {
    const auto pair = FreeRewardController::GetReward(c.type);
    gemsLow = std::min(gemsLow, pair[0]);
    gemsHigh = std::max(gemsHigh, pair[0]);
    starsLow = std::min(starsLow, pair[1]);
    starsHigh = std::max(starsHigh, pair[1]);
    // Claiming clears the stored offer. Without it, GetReward would return the first pair 200
    // times. Each type has its own claim call, 0 for the free reward and 1 for the share reward.
    c.type == 0 ? FreeRewardController::SetDateTimeGetReward() : FreeRewardController::SetDatTimeGetShareFacebookReward();
  }
  EXPECT_EQ(gemsLow, c.gemsLow);
  EXPECT_EQ(gemsHigh, c.gemsHigh);
  EXPECT_EQ(starsLow, c.starsLow);
  EXPECT_EQ(starsHigh, c.starsHigh);
}

INSTANTIATE_TEST_SUITE_P(Rewards, FreeRewardAmountTest,
                         ::testing::Values(DrawCase{0, 0, 1, 2, 40, 60}, DrawCase{3, 0, 1, 2, 49, 73},
                                           DrawCase{10, 0, 1, 3, 78, 118}, DrawCase{30, 0, 4, 8, 304, 456},
                                           DrawCase{0, 1, 4, 6, 100, 150}, DrawCase{3, 1, 4, 6, 122, 183},
                                           DrawCase{10, 1, 6, 9, 196, 295}, DrawCase{30, 1, 17, 25, 761, 1141}));

TEST_F(RewardGame, AnOfferedPairStaysUntilItIsUsed) {
  const auto first = FreeRewardController::GetReward(0);
  // The level rises while an offer is open, so a pair that was scaled on reading instead of on
  // drawing would change here.
  Master::LevelData->lastLevel = 30;
  EXPECT_EQ(FreeRewardController::GetReward(0), first) << "not scaled again";
  EXPECT_EQ(game->Prefs().Plain().GetString("CurrentRandomReward"),
            std::to_string(first[0]) + "-" + std::to_string(first[1]));
  FreeRewardController::SetDateTimeGetReward();
  EXPECT_EQ(game->Prefs().Plain().GetString("CurrentRandomReward"), "");
  // At level 0 the stars reach 60 at most, so 304, the lowest amount at lastLevel 30, can come
  // just from a new draw.
  EXPECT_GE(FreeRewardController::GetReward(0)[1], 304) << "a new draw at the new level";
}

TEST_F(RewardGame, FreshInstallOffersTheFreeRewardAtOnce) {
  EXPECT_EQ(FreeRewardController::TimeRemainingFreeReward(), 0);
  EXPECT_FALSE(FreeRewardController::IsSharedFacebook());
  EXPECT_TRUE(FreeRewardController::IsCanGetFreeReward());
}

struct WaitCase {
  const char* name;
  std::chrono::system_clock::duration sinceStart;  ///< from 10:00:00, when the wait began
  int remaining;
};
void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }


class FreeRewardWaitTest : public RewardGame, public ::testing::WithParamInterface<WaitCase> {};

// The stored text is the end of the wait, not the moment of the claim: claiming at 10:00 writes
// 10:15. The time remaining is then the distance from the clock to that end.
TEST_P(FreeRewardWaitTest, FifteenMinutesFromTheClaim) {
  const WaitCase& c = GetParam();
  FreeRewardController::SetDateTimeGetReward();
  EXPECT_EQ(game->Prefs().Plain().GetString("DateTimeGetReward"), "2024-05-21 10:15:00");
  game->Clock().Set(kTen + c.sinceStart);
  EXPECT_EQ(FreeRewardController::TimeRemainingFreeReward(), c.remaining);
}

// At 10:05:30 there are 9 minutes 30 seconds left, which is 570. After the end the result stays at
// 0 and does not turn negative. A clock set back to 9:00 leaves 75 minutes, or 4500 seconds, so
// the wait is not limited to its usual 15 minutes.
INSTANTIATE_TEST_SUITE_P(Rewards, FreeRewardWaitTest,
                         ::testing::Values(WaitCase{"FiveAndAHalfMinutesLater", minutes(5) + seconds(30), 570},
                                           WaitCase{"AtTheEnd", minutes(15), 0},
                                           WaitCase{"LongAfter", hours(30), 0},
                                           WaitCase{"ClockSetBackAnHour", -hours(1), 4500}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShareCase {
  const char* name;
  const char* stored;  ///< the share day, "" for none
  bool waitRunning;
  bool shared;
  bool canGet;
};
void PrintTo(const ShareCase& c, std::ostream* out) { *out << c.name; }


class ShareDayTest : public RewardGame, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(ShareDayTest, SharedOnlyOnTheSameCalendarDay) {
  const ShareCase& c = GetParam();
  game->Prefs().Plain().SetString("DateTimeGetShareFacebookReward", c.stored);
  // The clock stands at 10:00, so this end leaves ten minutes to wait.
  if (c.waitRunning) game->Prefs().Plain().SetString("DateTimeGetReward", "2024-05-21 10:10:00");
  EXPECT_EQ(FreeRewardController::IsSharedFacebook(), c.shared);
  EXPECT_EQ(FreeRewardController::IsCanGetFreeReward(), c.canGet);
}

// A reward can be had if either path is open, so canGet is false in just the one case where the
// wait runs and today's share is used. A share day in the future is not today and so does not
// count as shared.
INSTANTIATE_TEST_SUITE_P(
    Rewards, ShareDayTest,
    ::testing::Values(ShareCase{"NeverShared", "", false, false, true},
                      ShareCase{"SharedToday", "2024-05-21", false, true, true},
                      ShareCase{"WaitingAndNotShared", "", true, false, true},
                      ShareCase{"WaitingAndSharedToday", "2024-05-21", true, true, false},
                      ShareCase{"SharedYesterday", "2024-05-20", true, false, true},
                      ShareCase{"DateInTheFuture", "2024-05-22", true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardGame, SharingRecordsTodayAndTheDayEndsAtMidnight) {
  game->Clock().Set(At("2024-05-21 23:59:30"));
  FreeRewardController::SetDatTimeGetShareFacebookReward();
  EXPECT_EQ(game->Prefs().Plain().GetString("DateTimeGetShareFacebookReward"), "2024-05-21");
  EXPECT_TRUE(FreeRewardController::IsSharedFacebook());
  // From 23:59:30 this reaches 00:00:01 of the next day. Half a minute is enough, because calendar
  // days are compared and not 24 hours.
  game->Clock().Advance(seconds(31));
  EXPECT_FALSE(FreeRewardController::IsSharedFacebook());
}

struct UnreadableCase {
  const char* name;
  const char* key;
  const char* stored;
};
void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }


class UnreadableRewardTextTest : public RewardGame, public ::testing::WithParamInterface<UnreadableCase> {};

// Puts one bad text under one key and then reads the wait, the share day and the offered pair, so
// whichever key the case names is read at least once. The other keys are absent after SetUp, and
// the results must match those of a fresh install.
TEST_P(UnreadableRewardTextTest, IsLoggedByKeyAndTreatedAsAbsent) {
  const UnreadableCase& c = GetParam();
  game->Prefs().Plain().SetString(c.key, c.stored);
  LogCapture log;
  EXPECT_EQ(FreeRewardController::TimeRemainingFreeReward(), 0);
  EXPECT_FALSE(FreeRewardController::IsSharedFacebook());
  const auto pair = FreeRewardController::GetReward(0);
  // One to two gems is the range of a new draw at level 0, so the bad pair was replaced and not
  // partly used.
  EXPECT_GE(pair[0], 1);
  EXPECT_LE(pair[0], 2);
  EXPECT_TRUE(log.Contains(std::string("'") + c.key + "'"));
  EXPECT_FALSE(log.Contains(c.stored)) << "stored values are not logged";
}

// The bad texts fail in different ways: no date at all, a well-formed date with a day or month
// that does not exist, no dash, words in place of numbers, and a number too large for an int.
INSTANTIATE_TEST_SUITE_P(
    Rewards, UnreadableRewardTextTest,
    ::testing::Values(UnreadableCase{"WaitEndNotAStamp", "DateTimeGetReward", "in a while"},
                      UnreadableCase{"WaitEndOnNoDay", "DateTimeGetReward", "2024-02-30 10:00:00"},
                      UnreadableCase{"ShareDayNotADate", "DateTimeGetShareFacebookReward", "2024-13-01"},
                      UnreadableCase{"PairWithoutDash", "CurrentRandomReward", "12"},
                      UnreadableCase{"PairBeyondTheIntRange", "CurrentRandomReward", "99999999999-5"},
                      UnreadableCase{"PairOfWords", "CurrentRandomReward", "many-more"}),
    [](const auto& info) { return std::string(info.param.name); });

// The amounts are compared just when reads is true; the zeros in the rejected cases are fillers.
struct PairCase {
  const char* text;
  bool reads;
  int gems, stars;
};
void PrintTo(const PairCase& c, std::ostream* out) { *out << "\"" << c.text << "\""; }


class RewardPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(RewardPairTest, OnlyTwoWholeNumbersJoinedByADash) {
  const PairCase& c = GetParam();
  const auto pair = FreeRewardController::ParseRewardPair(c.text);
  ASSERT_EQ(pair.has_value(), c.reads) << c.text;
  if (pair) {
    EXPECT_EQ(*pair, (FreeRewardController::RewardPair{c.gems, c.stars}));
  }
}

// 2147483647 is the largest int and still reads, while one more is rejected instead of wrapping.
// The dash is a separator and never a sign, so -3-4 and 3--4 fail, as do a third number, a leading
// space and a missing half.
INSTANTIATE_TEST_SUITE_P(Rewards, RewardPairTest,
                         ::testing::Values(PairCase{"2-45", true, 2, 45}, PairCase{"0-0", true, 0, 0},
                                           PairCase{"2147483647-1", true, INT_MAX, 1},
                                           PairCase{"2147483648-1", false, 0, 0}, PairCase{"-3-4", false, 0, 0},
                                           PairCase{"3--4", false, 0, 0}, PairCase{"3-4-5", false, 0, 0},
                                           PairCase{" 3-4", false, 0, 0}, PairCase{"3-", false, 0, 0},
                                           PairCase{"", false, 0, 0}));

}  // namespace
}  // namespace lh::test
