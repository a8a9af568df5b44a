// The daily challenge and the endless mode started from the command line like a campaign level:
// their reports name the mode (and the day, its rule, the endless wave), a run repeats to the last
// number, an endless battle ends only in a loss and keeps its best wave, and the flags refuse to be
// combined with another battle or scene.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/scripted/ProgramRun.h"

namespace lh::test {
namespace {

using nlohmann::json;

constexpr const char* kChristmas = "2026-12-25 10:00:00";

json Battle(const ProgramResult& run) {
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  return run.report.is_object() ? run.report["battle"] : json();
}

TEST(ModeRun, TheDailyReportNamesTheDayAndItsRule) {
  TempFolder data;
  const json battle = Battle(RunGame(data.Path(), {"--daily", "--now", kChristmas, "--frames", "600"}));
  ASSERT_TRUE(battle.is_object());
  EXPECT_EQ(battle["mode"], "daily");
  EXPECT_EQ(battle["date"], "2026-12-25");
  const std::set<std::string> rules = {"two unit kinds", "faster enemies", "no skills", "double coins"};
  EXPECT_TRUE(rules.count(battle["rule"].get<std::string>())) << battle["rule"];
  EXPECT_GE(battle["patternLevel"].get<int>(), 6);
  EXPECT_LE(battle["patternLevel"].get<int>(), 10);
  EXPECT_FALSE(battle.contains("wave"));
  EXPECT_GT(battle["enemiesSpawned"].get<int>(), 0);
}

TEST(ModeRun, TheTwoUnitRuleLeavesTwoKindsToPlace) {
  // 2026-12-28 allows two unit kinds; started from the command line the unit table is read first.
  TempFolder data;
  const json battle = Battle(RunGame(data.Path(), {"--daily", "--now", "2026-12-28 09:00:00", "--frames", "30"}));
  ASSERT_EQ(battle["rule"], "two unit kinds");
  ASSERT_TRUE(battle["allowedUnits"].is_array());
  ASSERT_EQ(battle["allowedUnits"].size(), 2u);
  EXPECT_EQ(battle["allowedUnits"][0], "01");
}

TEST(ModeRun, TheSameDateGivesTheSameBattleAndAnotherDateAnother) {
  auto run = [](const char* now) {
    TempFolder data;
    json battle = Battle(RunGame(data.Path(), {"--daily", "--now", now, "--frames", "1500"}));
    return battle;
  };
  const json first = run(kChristmas);
  // Another hour of the same day: the same challenge, enemy for enemy.
  const json again = run("2026-12-25 18:30:00");
  EXPECT_EQ(first["rule"], again["rule"]);
  EXPECT_EQ(first["patternLevel"], again["patternLevel"]);
  EXPECT_EQ(first["closestEnemies"], again["closestEnemies"]);
  bool differs = false;
  for (const char* day : {"2026-12-26 10:00:00", "2026-12-27 10:00:00", "2026-12-28 10:00:00"}) {
    const json other = run(day);
    EXPECT_EQ(other["date"], std::string(day).substr(0, 10));
    differs = differs || other["rule"] != first["rule"] || other["patternLevel"] != first["patternLevel"] ||
              other["closestEnemies"] != first["closestEnemies"];
  }
  EXPECT_TRUE(differs);
}

TEST(ModeRun, AnEndlessBattleEndsInALossAndKeepsItsBestWave) {
  TempFolder data;
  // No unit placed: the first shambler of wave 1 walks out.
  const ProgramResult run = RunGame(data.Path(), {"--endless", "--until", "ended", "--frames", "20000"});
  const json battle = Battle(run);
  ASSERT_TRUE(battle.is_object());
  EXPECT_EQ(battle["mode"], "endless");
  EXPECT_EQ(battle["state"], "ended");
  EXPECT_EQ(battle["result"], "lost");
  EXPECT_EQ(battle["wave"], 1);
  EXPECT_EQ(run.report["progress"]["modes"]["endlessBestWave"], 1);
  EXPECT_EQ(run.report["stats"]["Star"], 0);
  // The next start of the game reads the best wave back.
  const ProgramResult next = RunGame(data.Path(), {"--scene", "Menu", "--frames", "1"});
  ASSERT_EQ(next.exitCode, 0) << next.errors;
  EXPECT_EQ(next.report["progress"]["modes"]["endlessBestWave"], 1);
}

TEST(ModeRun, ACampaignReportGainsOnlyItsMode) {
  TempFolder data;
  const json battle = Battle(RunGame(data.Path(), {"--level", "1", "--frames", "60"}));
  EXPECT_EQ(battle["mode"], "campaign");
  EXPECT_FALSE(battle.contains("wave"));
  EXPECT_FALSE(battle.contains("rule"));
  EXPECT_FALSE(battle.contains("date"));
}

struct BadFlags {
  const char* name;
  std::vector<std::string> args;
  const char* says;
};
void PrintTo(const BadFlags& c, std::ostream* out) { *out << c.name; }

class ModeFlagTest : public ::testing::TestWithParam<BadFlags> {};

TEST_P(ModeFlagTest, IsABadCommandLine) {
  TempFolder data;
  const ProgramResult run = RunGame(data.Path(), GetParam().args);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.errors.find(GetParam().says), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeFlagTest,
    ::testing::Values(BadFlags{"DailyWithLevel", {"--daily", "--level", "3"}, "--daily: starts its own battle"},
                      BadFlags{"EndlessWithLevel", {"--endless", "--level", "3"}, "--endless: starts its own battle"},
                      BadFlags{"DailyWithEndless", {"--daily", "--endless"}, "--daily: starts its own battle; it does not go with --endless"},
                      BadFlags{"EndlessInTheMenu", {"--endless", "--scene", "Menu"}, "--endless: starts a battle"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
