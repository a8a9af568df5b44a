// The game program run from the command line with its clock, focus and trips to the background
// steered by --now and the input script, judged by the report it writes: energy and rewards across
// time away, the window losing the focus, a battle run until its result, and start-ups that repeat
// to the last number with a backend on this machine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/Preferences.h"
#include "tests/data/ResourceCopy.h"
#include "tests/scripted/ProgramRun.h"

namespace lh::test {
namespace {

using nlohmann::json;

constexpr const char* kMorning = "2024-05-21 10:00:00";

/// The energy a player left the game with at `stamp`, as the game stores it.
void SeedEnergy(const std::filesystem::path& dataDir, int energy, int countdown, const std::string& stamp) {
  Preferences prefs(dataDir);
  prefs.Protected().SetInt("Energy", energy);
  prefs.Protected().SetInt("lastTimeRemainingEnergy", countdown);
  prefs.Protected().SetString("lastTimeInGame", stamp);
  prefs.Save();
}

/// Frames of a quarter second: whole and half seconds fall on frames exactly.
std::vector<std::string> Quarters(int frames) { return {"--dt", "0.25", "--frames", std::to_string(frames)}; }

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void ExpectRan(const ProgramResult& run) {
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_TRUE(run.report.is_object()) << run.errors;
}

// ---- energy across time away

struct AwayCase {
  const char* name;
  int energy;         ///< stored when the player left at kMorning
  int countdown;      ///< stored with it, seconds
  const char* now;    ///< --now of the next start; its first frame reads a quarter second later
  int energyAfter;
  int countdownAfter;
};
void PrintTo(const AwayCase& c, std::ostream* out) { *out << c.name; }

class AwayRunTest : public ::testing::TestWithParam<AwayCase> {};

TEST_P(AwayRunTest, TheNextStartCatchesUpTheEnergy) {
  const AwayCase& c = GetParam();
  TempFolder data;
  SeedEnergy(data.Path(), c.energy, c.countdown, kMorning);
  const ProgramResult run = RunGame(data.Path(), Join({"--scene", "Menu", "--now", c.now}, Quarters(1)));
  ExpectRan(run);
  EXPECT_EQ(run.report["stats"]["Energy"], c.energyAfter);
  EXPECT_EQ(run.report["stats"]["timeRemainingCountdownEnergy"], c.countdownAfter);
  EXPECT_EQ(run.report["progress"]["energy"]["countdown"], c.countdownAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Scripted, AwayRunTest,
    ::testing::Values(AwayCase{"TwelveMinutes", 2, 200, "2024-05-21 10:12:00", 4, 80},
                      AwayCase{"FiftyNineSeconds", 2, 200, "2024-05-21 10:00:59", 2, 141},
                      // 59 minutes 59.75 s back: no energy, the 59 s raise the countdown.
                      AwayCase{"ClockSetBackAnHour", 2, 200, "2024-05-21 09:00:00", 2, 259},
                      // Far back the countdown is raised too, but never above its 300 s period.
                      AwayCase{"ClockSetBackTenYears", 2, 300, "2014-05-21 10:00:00", 2, 300},
                      AwayCase{"LongAwayFromEmptyStopsAtTheCap", 0, 100, "2024-05-22 10:00:00", 5, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- energy while the window has no focus, or the app is in the background

struct UnfocusedCase {
  const char* name;
  const char* leave;  ///< script event
  const char* back;
  int energy;         ///< when it leaves, with a full 300 s countdown
  int seconds;        ///< away, from 2 s into the run
  int energyAfter;
};
void PrintTo(const UnfocusedCase& c, std::ostream* out) { *out << c.name; }

class UnfocusedRunTest : public ::testing::TestWithParam<UnfocusedCase> {};

// The frames go on while away, yet the time away counts once: the tick stands still and the
// return catches up. The countdown stands where the tick left it (299, one tick before leaving).
TEST_P(UnfocusedRunTest, TimeAwayGrantsEnergyOnce) {
  const UnfocusedCase& c = GetParam();
  TempFolder data;
  SeedEnergy(data.Path(), c.energy, 300, kMorning);
  const auto script = WriteFile(data.Path(), "away.txt",
                                std::string("2 ") + c.leave + "\n" + std::to_string(2 + c.seconds) + " " + c.back + "\n");
  const ProgramResult run = RunGame(
      data.Path(), Join({"--scene", "Menu", "--now", kMorning, "--input", script.string()}, Quarters((2 + c.seconds) * 4)));
  ExpectRan(run);
  EXPECT_EQ(run.report["input"]["scriptEventsLeft"], 0);
  EXPECT_EQ(run.report["stats"]["Energy"], c.energyAfter);
  EXPECT_EQ(run.report["stats"]["timeRemainingCountdownEnergy"], 299);
}

INSTANTIATE_TEST_SUITE_P(
    Scripted, UnfocusedRunTest,
    ::testing::Values(UnfocusedCase{"FocusOnePeriod", "focus lost", "focus gained", 1, 300, 2},
                      UnfocusedCase{"FocusTwoPeriodsFromEmpty", "focus lost", "focus gained", 0, 600, 2},
                      UnfocusedCase{"BackgroundOnePeriod", "background", "foreground", 1, 300, 2},
                      UnfocusedCase{"BackgroundTwoPeriodsFromEmpty", "background", "foreground", 0, 600, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the free reward's wait and the share day

struct RewardCase {
  const char* name;
  const char* waitEnds;   ///< stored "DateTimeGetReward"; empty: none
  const char* shareDay;   ///< stored "DateTimeGetShareFacebookReward"; empty: never
  const char* now;
  const char* script;     ///< input script; empty: none
  int frames;             ///< of a quarter second
  int secondsLeft;
  bool sharedToday;
  bool canGetFreeReward;
};
void PrintTo(const RewardCase& c, std::ostream* out) { *out << c.name; }

class RewardRunTest : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RewardRunTest, WaitAndShareDayFollowTheLocalClock) {
  const RewardCase& c = GetParam();
  TempFolder data;
  {
    Preferences prefs(data.Path());
    if (*c.waitEnds) prefs.Plain().SetString("DateTimeGetReward", c.waitEnds);
    if (*c.shareDay) prefs.Plain().SetString("DateTimeGetShareFacebookReward", c.shareDay);
    prefs.Save();
  }
  std::vector<std::string> args{"--scene", "Menu", "--now", c.now};
  if (*c.script) args = Join(args, {"--input", WriteFile(data.Path(), "clock.txt", c.script).string()});
  const ProgramResult run = RunGame(data.Path(), Join(args, Quarters(c.frames)));
  ExpectRan(run);
  const json& rewards = run.report["progress"]["rewards"];
  EXPECT_EQ(rewards["freeRewardSecondsLeft"], c.secondsLeft);
  EXPECT_EQ(rewards["sharedToday"], c.sharedToday);
  EXPECT_EQ(rewards["canGetFreeReward"], c.canGetFreeReward);
  EXPECT_EQ(rewards["DateTimeGetReward"], c.waitEnds);
  EXPECT_EQ(rewards["DateTimeGetShareFacebookReward"], c.shareDay);
}

INSTANTIATE_TEST_SUITE_P(
    Scripted, RewardRunTest,
    ::testing::Values(
        RewardCase{"FreshInstall", "", "", kMorning, "", 1, 0, false, true},
        // 10:05:29 and the first frame's quarter second: 570.75 s to 10:15:00.
        RewardCase{"WaitRuns", "2024-05-21 10:15:00", "", "2024-05-21 10:05:29", "", 1, 570, false, true},
        RewardCase{"WaitOver", "2024-05-21 10:15:00", "", "2024-05-21 10:15:00", "", 1, 0, false, true},
        RewardCase{"ClockSetBackLengthensTheWait", "2024-05-21 10:15:00", "", "2024-05-21 09:15:00", "", 1, 3599,
                   false, true},
        RewardCase{"SharedTodayWhileWaiting", "2024-05-21 10:15:00", "2024-05-21", "2024-05-21 10:05:29", "", 1, 570,
                   true, false},
        RewardCase{"ShareDayEndsAtMidnight", "", "2024-05-21", "2024-05-22 00:00:00", "", 1, 0, false, true},
        RewardCase{"ADayLater", "2024-05-21 10:15:00", "2024-05-21", "2024-05-22 10:15:00", "", 1, 0, false, true},
        RewardCase{"StillTheSameDayAtTheLastMinute", "2024-05-22 00:05:00", "2024-05-21", "2024-05-21 23:59:00", "",
                   8, 358, true, false},
        // The same run with the clock jumping a minute on, over midnight.
        RewardCase{"ClockJumpsOverMidnight", "2024-05-22 00:05:00", "2024-05-21", "2024-05-21 23:59:00",
                   "1 clock +60\n", 8, 298, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a battle until its result

struct BattleCase {
  const char* script;
  const char* result;
};

class BattleRunTest : public ::testing::TestWithParam<BattleCase> {};

TEST_P(BattleRunTest, UntilEndedStopsOnceTheResultIsRecorded) {
  TempFolder data;
  const auto script = std::filesystem::path(LANEHOLD_SOURCE_DIR) / "tests/e2e/scripts" / GetParam().script;
  const ProgramResult run =
      RunGame(data.Path(), {"--level", "1", "--input", script.string(), "--until", "ended", "--now", kMorning});
  ExpectRan(run);
  const json& battle = run.report["battle"];
  EXPECT_EQ(battle["state"], "ended");
  EXPECT_EQ(battle["result"], GetParam().result);
  EXPECT_LT(run.report["frames"].get<int>(), 18000) << "stopped long before the frame limit";
  const json& progress = run.report["progress"];
  const json& quests = progress["quests"];
  EXPECT_EQ(quests["01"]["progress"], battle["enemiesKilled"]) << "every kill counts for the first quest";
  if (std::string(GetParam().result) == "won") {
    ASSERT_TRUE(battle.contains("stars"));
    EXPECT_EQ(progress["starsPerLevel"][0], battle["stars"]);
    EXPECT_EQ(run.report["stats"]["TimesLevelComplete"], 1);
    EXPECT_EQ(run.report["stats"]["lastLevel"], 1);
    EXPECT_EQ(quests["02"]["progress"], 1) << "the level reached";
    EXPECT_EQ(quests["09"]["progress"], run.report["stats"]["Star"]) << "the stars paid";
  } else {
    EXPECT_EQ(progress["starsPerLevel"][0], 0);
    EXPECT_EQ(run.report["stats"]["lastLevel"], 0);
    EXPECT_EQ(quests["02"]["progress"], 0);
  }
  EXPECT_TRUE(progress["enemiesUnlocked"].is_array());
  EXPECT_FALSE(progress["enemiesUnlocked"].empty()) << "the enemies of level 1 have been met";
  // The feats count from the same record: "01" a first win, "06" a hundred kills.
  const json& feats = progress["achievements"];
  EXPECT_EQ(feats["01"]["earned"], std::string(GetParam().result) == "won") << "earned when the result is recorded";
  EXPECT_EQ(feats["06"]["progress"], battle["enemiesKilled"]);
  EXPECT_EQ(feats["06"]["target"], 100);
}

INSTANTIATE_TEST_SUITE_P(Scripted, BattleRunTest,
                         ::testing::Values(BattleCase{"level1-win.txt", "won"}, BattleCase{"level1-lose.txt", "lost"}),
                         [](const auto& info) { return std::string(info.param.result); });

// ---- start-ups with a backend on this machine

/// The shipped resources with the backend's address set to `address`.
class BackendResources {
 public:
  explicit BackendResources(const std::string& address) {
    std::string settings = copy_.Read("Settings/Build");
    const std::string setting = "name=\"backendAddress\" value=\"";
    const size_t at = settings.find(setting);
    EXPECT_NE(at, std::string::npos) << "the build settings name no backend address";
    if (at != std::string::npos) {
      const size_t begin = at + setting.size();
      settings.replace(begin, settings.find('"', begin) - begin, address);
    }
    copy_.Write("Settings/Build", settings);
  }
  std::string Path() const { return copy_.Path().string(); }

 private:
  ResourceCopy copy_;
};

/// The report without what counts the machine's own seconds.
json Repeatable(json report) {
  report.erase("wallSeconds");
  return report;
}

struct StartCase {
  const char* name;
  bool backend;
  int frames;
  const char* scene;  ///< where the start has got to
};
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class StartRunTest : public ::testing::TestWithParam<StartCase> {};

// While the login, the title data or the picture is on its way, no frame runs: the same seed,
// script and answers give the same report, however fast the machine or the backend.
TEST_P(StartRunTest, TheSameStartTwiceGivesTheSameReport) {
  const StartCase& c = GetParam();
  BackendProgram backend(json{{"adddelay", "2.5"}, {"NeedRate", "yes_3"}});
  ASSERT_FALSE(backend.Address().empty());
  // A port nothing listens on: the login fails at once.
  const BackendResources resources(c.backend ? backend.Address() : "http://127.0.0.1:1");
  const std::vector<std::string> args{"--resources", resources.Path(), "--seed", "7",
                                      "--now",       kMorning,         "--frames", std::to_string(c.frames)};
  TempFolder first, second;
  const ProgramResult a = RunGame(first.Path(), args);
  const ProgramResult b = RunGame(second.Path(), args);
  ExpectRan(a);
  ExpectRan(b);
  EXPECT_EQ(a.report["scene"], c.scene);
  EXPECT_EQ(Repeatable(a.report), Repeatable(b.report));
}

INSTANTIATE_TEST_SUITE_P(Scripted, StartRunTest,
                         // Frame 1 sends the login; its answer lands in frame 2, which asks for the
                         // title data; that lands in frame 3, and without a promotion the title follows.
                         ::testing::Values(StartCase{"BackendSignedInTwoFrames", true, 2, "Start"},
                                           StartCase{"BackendTitleDataThreeFrames", true, 3, "FirstMenu"},
                                           StartCase{"BackendTenSeconds", true, 600, "FirstMenu"},
                                           StartCase{"NoBackendOneFrame", false, 1, "Start"},
                                           StartCase{"NoBackendTwoFrames", false, 2, "FirstMenu"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The promotion panel of the start stays until the player taps one of its buttons, also when its
// picture could not be downloaded.
TEST(Scripted, PromotionPanelWaitsForATap) {
  BackendProgram backend(json{{"needMenuAd", "yes"},
                              {"showexternalad", "yes_games.other.lanes_Other Lanes"},
                              {"externalimage", "http://127.0.0.1:1/promo.png"}});
  ASSERT_FALSE(backend.Address().empty());
  const BackendResources resources(backend.Address());
  TempFolder data;
  const ProgramResult untouched = RunGame(data.Path(), {"--resources", resources.Path(), "--frames", "1800"});
  ExpectRan(untouched);
  EXPECT_EQ(untouched.report["scene"], "Start") << "30 s without a tap";

  // "Later", below the panel's middle on the right.
  const auto tap = WriteFile(data.Path(), "later.txt", "25 down 790 575\n25.1 up 790 575\n");
  const ProgramResult tapped =
      RunGame(data.Path(), {"--resources", resources.Path(), "--frames", "1800", "--input", tap.string()});
  ExpectRan(tapped);
  EXPECT_EQ(tapped.report["scene"], "FirstMenu");
}

}  // namespace
}  // namespace lh::test
