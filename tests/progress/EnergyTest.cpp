// Energy: its price and period by level reached, the one-second real-time tick, and the catch-up
// for the time the game was away, across a real quit and a real second start on the same data.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <climits>
#include <ostream>

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "data/QuestDataController.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "progress/EnergyCatchUp.h"
#include "progress/StatsController.h"
#include "tests/progress/ClockedGame.h"

namespace lh::test {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

// Energy is checked at three depths: the bare catch-up arithmetic, the price and period read from
// one shared game, and whole runs that tick, pause, quit and start again. The runs set the energy
// and its countdown directly and then move one of two times. Running frames drives the one-second
// tick, while advancing the fixed wall clock is noticed by the catch-up on a return or a new
// start. Many expectations rest on the period at level 0, which is 5 minutes, or 300 seconds, and
// on a bar of 5.
const LocalClock::TimePoint kMorning = At("2024-05-21 10:00:00");

struct CatchUpCase {
  const char* name;
  std::int64_t away;  ///< seconds
  int remaining;      ///< stored countdown, seconds
  int minuteFill;
  int gained;
  int remainingAfter;
};
void PrintTo(const CatchUpCase& c, std::ostream* out) { *out << c.name; }


class CatchUpTest : public ::testing::TestWithParam<CatchUpCase> {};

// Compute needs no game: it takes the seconds away, the stored countdown and the period in
// minutes. The energy cap plays no part here, which is why a year away yields 105120; the cap is
// applied where the result is added to the bar.
TEST_P(CatchUpTest, WholePeriodsGrantAndTheRestShortensTheCountdown) {
  const CatchUpCase& c = GetParam();
  const EnergyCatchUp result = EnergyCatchUp::Compute(c.away, c.remaining, c.minuteFill);
  EXPECT_EQ(result.gained, c.gained);
  EXPECT_EQ(result.remaining, c.remainingAfter);
}

// Twelve minutes are 720 seconds: two periods of 300 are granted and the remaining 120 shorten the
// countdown from 200 to 80. The rest is not turned into a further grant when it passes the
// countdown, so 290 seconds against 30 leave -260. A clock set back grants nothing, and just the
// seconds beyond whole minutes lengthen the countdown: -90 adds 30, giving 230. The period is the
// ceiling, so 280 plus 59 ends at 300.
INSTANTIATE_TEST_SUITE_P(
    Energy, CatchUpTest,
    ::testing::Values(CatchUpCase{"TwelveMinutes", 12 * 60, 200, 5, 2, 80},
                      CatchUpCase{"FiftyNineSeconds", 59, 200, 5, 0, 141},
                      CatchUpCase{"OneMinute", 60, 200, 5, 0, 140},
                      CatchUpCase{"ExactlyOnePeriod", 5 * 60, 200, 5, 1, 200},
                      CatchUpCase{"SecondsBeyondWholeMinutes", 11 * 60 + 30, 300, 5, 2, 210},
                      CatchUpCase{"CountdownMayEndBelowZero", 4 * 60 + 50, 30, 5, 0, -260},
                      CatchUpCase{"ClockSetBack", -90, 200, 5, 0, 230},
                      CatchUpCase{"ClockSetBackNeverLengthensThePeriod", -59, 280, 5, 0, 300},
                      CatchUpCase{"ClockSetBackTenYears", -(10LL * 365 * 24 * 3600 + 58), 300, 5, 0, 300},
                      CatchUpCase{"LongerPeriodAtHigherLevels", 30 * 60, 100, 7, 4, -20},
                      CatchUpCase{"AYearAway", 365LL * 24 * 3600, 100, 5, 105120, 100}),
    [](const auto& info) { return std::string(info.param.name); });

struct PriceCase {
  int lastLevel;
  int gemPerEnergy;
  int minuteFillPerEnergy;
};
void PrintTo(const PriceCase& c, std::ostream* out) { *out << "lastLevel " << c.lastLevel; }


// One game serves the whole suite, since starting one per case is not needed to read two values.
// The cases share its state, so each test sets lastLevel itself before reading.
class EnergyPriceTest : public ::testing::TestWithParam<PriceCase> {
 protected:
  static void SetUpTestSuite() {
    data = new TempFolder();
    game = new ClockedGame(data->Path(), kMorning);
  }
  static void TearDownTestSuite() {
    // The game goes first because it still runs on the folder that is deleted after it.
    delete game;
    delete data;
  }
  static TempFolder* data;
  static ClockedGame* game;
};
TempFolder* EnergyPriceTest::data = nullptr;
ClockedGame* EnergyPriceTest::game = nullptr;

TEST_P(EnergyPriceTest, PriceAndPeriodGrowWithTheLevelReached) {
  const PriceCase& c = GetParam();
  // The field is assigned directly and the getters work from its current value, so no restart is
  // needed between cases.
  Master::LevelData->lastLevel = c.lastLevel;
  EXPECT_EQ(game->Stats().GemPerEnergy(), c.gemPerEnergy);
  EXPECT_EQ(game->Stats().minuteFillPerEnergy(), c.minuteFillPerEnergy);
}

INSTANTIATE_TEST_SUITE_P(Energy, EnergyPriceTest,
                         ::testing::Values(PriceCase{0, 10, 5}, PriceCase{3, 11, 5}, PriceCase{7, 12, 6},
                                           PriceCase{10, 14, 7}, PriceCase{20, 19, 9}, PriceCase{30, 28, 14},
                                           PriceCase{50, 55, 27},
                                           // Far beyond any level the growth passes the int range and stays at its top.
                                           PriceCase{5000, INT_MAX, INT_MAX}));

// Equal neighbours are allowed, because rounding to whole numbers keeps some steps flat: the
// period is 5 minutes at level 0 and still 5 at level 3.
TEST_F(EnergyPriceTest, NeitherPriceNorPeriodEverFallsFromLevelToLevel) {
  int gems = 0;
  int period = 0;
  for (int level = 0; level <= 50; ++level) {
    Master::LevelData->lastLevel = level;
    EXPECT_GE(game->Stats().GemPerEnergy(), gems) << "level " << level;
    EXPECT_GE(game->Stats().minuteFillPerEnergy(), period) << "level " << level;
    gems = game->Stats().GemPerEnergy();
    period = game->Stats().minuteFillPerEnergy();
  }
}

TEST(Energy, FirstStartFillsTheBarAndTheFirstTickStartsAFullPeriod) {
  TempFolder data;
  ClockedGame g(data.Path(), kMorning);
  StatsController& stats = g.Stats();
  EXPECT_EQ(stats.Energy(), 5);
  EXPECT_EQ(stats.MaxEnergy(), 5);
  EXPECT_EQ(stats.Gem(), 0);
  EXPECT_EQ(stats.Star(), 0);
  EXPECT_EQ(stats.timeRemainingCountdownEnergy, 0);
  // One and a half seconds hold exactly one tick. It finds the countdown at 0 and starts a period
  // of 5 times 60 seconds, even though the bar is full.
  g.Game().RunFor(1.5);
  EXPECT_EQ(stats.timeRemainingCountdownEnergy, 300);
}

TEST(Energy, TickRunsOnRealTimeAlsoWhileTheGameIsPaused) {
  TempFolder data;
  ClockedGame g(data.Path(), kMorning);
  StatsController& stats = g.Stats();
  stats.SetEnergy(3);
  stats.timeRemainingCountdownEnergy = 2;
  // A time scale of 0 stops game time, so a tick that counted scaled seconds would never come.
  g.Game().GetWorld().GetTime().SetTimeScale(0);
  g.Game().RunFor(1.5);
  EXPECT_EQ(stats.timeRemainingCountdownEnergy, 1);
  EXPECT_EQ(stats.Energy(), 3);
  // At 2.5 seconds the second tick takes the countdown from 1 to 0, which grants one energy and
  // restarts the period. Checking at half seconds keeps the expectations clear of the moment a
  // tick falls.
  g.Game().RunFor(1.0);
  EXPECT_EQ(stats.Energy(), 4);
  EXPECT_EQ(stats.timeRemainingCountdownEnergy, 300);
  g.Game().RunFor(3.0);
  EXPECT_EQ(stats.timeRemainingCountdownEnergy, 297);
}

struct AwayCase {
  const char* name;
  int energy;     ///< when the player quits
  int countdown;  ///< seconds, when the player quits
  std::chrono::system_clock::duration away;
  int energyAfter;
  int countdownAfter;
};
void PrintTo(const AwayCase& c, std::ostream* out) { *out << c.name; }


class ComeBackTest : public ::testing::TestWithParam<AwayCase> {};

// The first game quits and is destroyed before the second starts on the same folder with its clock
// moved by the time away. No frames are run in the second game, so what is checked comes from the
// start itself and not from a tick.
TEST_P(ComeBackTest, EnergyCameBackWhileTheGameWasClosed) {
  const AwayCase& c = GetParam();
  TempFolder data;
  {
    ClockedGame first(data.Path(), kMorning);
    first.Stats().SetEnergy(c.energy);
    first.Stats().timeRemainingCountdownEnergy = c.countdown;
    first.Game().GetGame().Quit();
  }
  ClockedGame second(data.Path(), kMorning + c.away);
  EXPECT_EQ(second.Stats().Energy(), c.energyAfter);
  EXPECT_EQ(second.Stats().timeRemainingCountdownEnergy, c.countdownAfter);
}

// 600 minutes are 120 periods, but the bar stops at 5, and with no rest left over the countdown
// stays at 100. An hour back is a whole number of minutes, so the countdown keeps its 200, whereas
// 90 seconds back adds 30.
INSTANTIATE_TEST_SUITE_P(Energy, ComeBackTest,
                         ::testing::Values(AwayCase{"TwelveMinutes", 2, 200, minutes(12), 4, 80},
                                           AwayCase{"FiftyNineSeconds", 2, 200, seconds(59), 2, 141},
                                           AwayCase{"LongAwayFromEmptyStopsAtTheCap", 0, 100, minutes(600), 5, 100},
                                           AwayCase{"ClockSetBack", 2, 200, seconds(-90), 2, 230},
                                           AwayCase{"ClockSetBackAnHour", 2, 200, minutes(-60), 2, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Energy, ReturnFromTheBackgroundCatchesUpWithoutASecondTick) {
  TempFolder data;
  ClockedGame g(data.Path(), kMorning);
  StatsController& stats = g.Stats();
  stats.SetEnergy(1);
  stats.timeRemainingCountdownEnergy = 300;
  g.Game().GetWorld().NotifyAppPause(true);
  // Ten minutes are two whole periods, so the energy goes from 1 to 3 and the countdown keeps its
  // 300.
  g.Clock().Advance(minutes(10));
  g.Game().GetWorld().NotifyAppPause(false);
  EXPECT_EQ(stats.Energy(), 3);
  EXPECT_EQ(stats.timeRemainingCountdownEnergy, 300);
  // Coming back must not start a second tick beside the first one; with two running, this would
  // read 298.
  g.Game().RunFor(1.5);
  EXPECT_EQ(stats.timeRemainingCountdownEnergy, 299) << "one tick per second, not two";
}

struct UnfocusedCase {
  const char* name;
  int energy;     ///< when the window loses the focus
  int countdown;  ///< seconds, when the window loses the focus
  double seconds;  ///< without the focus, while the frames go on
  int energyAfter;
  int countdownAfter;
};
void PrintTo(const UnfocusedCase& c, std::ostream* out) { *out << c.name; }

// These cases go through real window events instead of a direct pause call, so they also cover the
// way from the input system to the energy.
class UnfocusedTest : public ::testing::TestWithParam<UnfocusedCase> {};

// On the desktop the frames go on while the window has no focus; the time away still counts once,
// through the catch-up when the focus returns.
TEST_P(UnfocusedTest, TimeWithoutTheFocusGrantsEnergyOnce) {
  const UnfocusedCase& c = GetParam();
  TempFolder data;
  HeadlessGame game(1, ResourceCopy::Shared().Path(), data.Path());
  World& world = game.GetWorld();
  // This clock follows the world's frame time, unlike the fixed one in ClockedGame, so wall time
  // passes while the frames run. It is added before the start, as ClockedGame does, because the
  // start already reads the local time.
  world.AddSystem<LocalClockSystem>(std::make_unique<FrameLocalClock>(kMorning, world.GetTime()));
  game.Start("Menu");
  StatsController& stats = *Master::Stats;
  stats.SetEnergy(c.energy);
  stats.timeRemainingCountdownEnergy = c.countdown;
  auto* input = world.GetSystem<InputSystem>();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input->HandleEvent(focus);
  game.GetGame().RunFor(c.seconds, 0.25);
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  input->HandleEvent(focus);
  // Ticks and catch-up both see the same seconds here, so counting both would pay twice: the case
  // of one period would end at 3 energy instead of 2.
  EXPECT_EQ(stats.Energy(), c.energyAfter);
  EXPECT_EQ(stats.timeRemainingCountdownEnergy, c.countdownAfter);
}

INSTANTIATE_TEST_SUITE_P(Energy, UnfocusedTest,
                         ::testing::Values(UnfocusedCase{"OnePeriod", 1, 300, 300, 2, 300},
                                           UnfocusedCase{"TwoPeriodsFromEmpty", 0, 300, 600, 2, 300},
                                           UnfocusedCase{"TwelveMinutes", 2, 200, 720, 4, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

// Closing the game while it is away (the window without the focus) loses none of the time away:
// the stamp of leaving still stands, and the next start counts from it.
TEST(Energy, QuittingWhileAwayKeepsTheTimeAway) {
  TempFolder data;
  {
    ClockedGame first(data.Path(), kMorning);
    first.Stats().SetEnergy(1);
    first.Stats().timeRemainingCountdownEnergy = 300;
    first.Game().GetWorld().NotifyAppPause(true);
    first.Clock().Advance(minutes(5));
    // These frames run while the game is away and must neither tick the countdown nor renew the
    // stamp of leaving.
    first.Game().RunFor(2.0);
    first.Game().GetGame().Quit();
  }
  // The clock stands where the first run quit, so a stamp renewed by quitting would show no time
  // away and leave the energy at 1. Counted from the pause, five minutes give one period and 2
  // energy.
  ClockedGame second(data.Path(), kMorning + minutes(5));
  EXPECT_EQ(second.Stats().Energy(), 2);
  EXPECT_EQ(second.Stats().timeRemainingCountdownEnergy, 300);
}

// An unreadable stamp counts as no time away: nothing is granted and the countdown goes on.
TEST(Energy, UnreadableStampGrantsNothingAndTheTickStillRuns) {
  TempFolder data;
  {
    ClockedGame first(data.Path(), kMorning);
    first.Stats().SetEnergy(1);
    first.Stats().timeRemainingCountdownEnergy = 100;
    first.Game().GetGame().Quit();
    // Written after the quit, which stores a stamp of its own and would replace this one. The text
    // has the right form but names a day that does not exist.
    first.Prefs().Protected().SetString("lastTimeInGame", "2024-02-30 10:00:00");
    first.Prefs().Save();
  }
  // The capture must begin before the second start, since the stamp is read and reported there.
  LogCapture log;
  ClockedGame second(data.Path(), kMorning + minutes(60));
  StatsController& stats = second.Stats();
  EXPECT_EQ(stats.Energy(), 1) << "an hour away is not counted without a readable stamp";
  EXPECT_TRUE(log.Contains("'lastTimeInGame'"));
  EXPECT_FALSE(log.Contains("2024-02-30")) << "stored values are not logged";
  EXPECT_EQ(stats.timeRemainingCountdownEnergy, 100);
  second.Game().RunFor(2.5);
  EXPECT_EQ(stats.timeRemainingCountdownEnergy, 98);
}

TEST(Energy, SpendingReportsToTheQuestAndAGrantAtTheCapStaysThere) {
  TempFolder data;
  ClockedGame g(data.Path(), kMorning);
  StatsController& stats = g.Stats();
  QuestDataController& quests = *Master::QuestData;
  // Taken as a base value, so the checks below measure just the changes made in this test.
  const int spentBefore = quests.GetCurrentProgressValue("10");
  // The bar is already full at 5, so asking for 7 changes nothing and must not reach the spending
  // counter.
  stats.SetEnergy(7);
  EXPECT_EQ(stats.Energy(), 5);
  EXPECT_EQ(quests.GetCurrentProgressValue("10"), spentBefore) << "a grant is no spending";
  stats.SetEnergy(stats.Energy() - 2);
  EXPECT_EQ(quests.GetCurrentProgressValue("10"), spentBefore + 2);
  // A request below zero ends at 0, just as one above the cap ends at 5.
  stats.SetEnergy(-4);
  EXPECT_EQ(stats.Energy(), 0);
}

}  // namespace
}  // namespace lh::test
