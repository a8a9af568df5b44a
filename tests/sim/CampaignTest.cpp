// The campaign run on the real game: a deciding attempt's script and save replay in the game program
// itself to the same result, the same seed gives the same run to the byte, and a level that cannot
// be won is played the allowed number of times and ends the run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/sim/Campaign.h"
#include "app/sim/Report.h"
#include "tests/data/ResourceCopy.h"
#include "tests/support/HeadlessGame.h"

namespace lh::sim {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CampaignOptions Options(const std::string& levels, std::uint64_t seed) {
  CampaignOptions options;
  options.resources = test::ResourceFolder();
  std::string problem;
  options.levels = ParseLevels(levels, 45, problem);
  options.seed = seed;
  return options;
}

/// Runs the game program headless on a copy of `save` with the script, for `frames` frames, and
/// returns its report's battle section.
nlohmann::json ReplayInTheGame(const fs::path& save, const fs::path& script, int level, std::uint64_t seed,
                               long frames) {
  TempFolder copy;
  fs::copy(save, copy.Path(), fs::copy_options::recursive);
  const fs::path report = copy.Path() / "report.json";
  const std::string command = std::string(LANEHOLD_GAME_PROGRAM) + " --headless --frames " + std::to_string(frames) +
                              " --data-dir " + (copy.Path() / "").string() + " --scene Play --level " +
                              std::to_string(level) + " --seed " + std::to_string(seed) + " --now '" + AttemptOptions{}.now +
                              "' --input " +
                              script.string() + " --report " + report.string() + " > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return nlohmann::json::parse(ReadFile(report))["battle"];
}

class Replay : public testing::TestWithParam<std::uint64_t> {};

TEST_P(Replay, TheDecidingAttemptReplaysInTheGameToTheSameResult) {
  TempFolder scripts, saves;
  CampaignOptions options = Options("1-4", GetParam());
  options.scripts = scripts.Path();
  options.saves = saves.Path();
  const CampaignResult run = RunCampaign(options);
  ASSERT_EQ(run.levels.size(), 4u);
  for (const LevelRow& row : run.levels) {
    const AttemptResult& r = row.result;
    char name[16];
    std::snprintf(name, sizeof name, "level-%02d", r.level);
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::is_directory(saves.Path() / name));
    const nlohmann::json battle =
        ReplayInTheGame(saves.Path() / name, scripts.Path() / (std::string(name) + ".txt"), r.level, GetParam(), r.endFrame);
    EXPECT_EQ(battle["state"], "ended");
    EXPECT_EQ(battle["result"], r.won ? "won" : "lost");
    EXPECT_EQ(battle["unitsPlaced"], r.unitsPlaced);
    EXPECT_EQ(battle["unitsDead"], r.unitsDead);
    EXPECT_EQ(battle["gold"], r.goldLeft);
    EXPECT_EQ(battle["goldCollected"], r.goldCollected);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Replay, testing::Values(1u, 29u));

TEST(Campaign, TheSameSeedPlaysTheSameRunToTheByte) {
  TempFolder firstScripts, secondScripts;
  CampaignOptions options = Options("1-5", 3);
  options.scripts = firstScripts.Path();
  const nlohmann::json first = ToJson(RunCampaign(options));
  options.scripts = secondScripts.Path();
  const nlohmann::json second = ToJson(RunCampaign(options));
  EXPECT_EQ(first.dump(), second.dump());
  for (const auto& entry : fs::directory_iterator(firstScripts.Path()))
    EXPECT_EQ(ReadFile(entry.path()), ReadFile(secondScripts.Path() / entry.path().filename())) << entry.path();
  // The run went up through the unlocks of the first levels: the bot buys, places more than one kind
  // and wins.
  for (const auto& level : first["levels"]) EXPECT_TRUE(level["won"].get<bool>()) << level.dump();
}

TEST(Campaign, ALevelNeverWonIsPlayedTheAllowedTimesAndEndsTheRun) {
  // Level 1 with a wall of shamblers no single rifleman stops.
  test::ResourceCopy resources;
  std::string levels = resources.Read("Data/Levels/LevelData");
  const std::string one = "<Enemy><EnemyID>01</EnemyID><Lane>1</Lane></Enemy>";
  const size_t at = levels.find("<Enemy>");
  ASSERT_NE(at, std::string::npos);
  std::string wall;
  for (int i = 0; i < 40; ++i) wall += one;
  levels.insert(at, wall);
  resources.Write("Data/Levels/LevelData", levels);

  TempFolder saves;
  CampaignOptions options = Options("1-3", 1);
  options.resources = resources.Path();
  options.attempts = 2;
  options.saves = saves.Path();
  const CampaignResult run = RunCampaign(options);
  ASSERT_EQ(run.levels.size(), 1u) << "a player cannot go past a level never won";
  EXPECT_FALSE(run.levels[0].result.won);
  EXPECT_EQ(run.levels[0].attempts, 2);
  EXPECT_FALSE(run.allWon);
  EXPECT_FALSE(run.endingReached);
  EXPECT_TRUE(fs::is_directory(saves.Path() / "level-01"));
}

TEST(Campaign, WinningTheLastLevelStartsTheEnding) {
  // From the save the reference campaign had before level 45 (the one the fast pass plays).
  CampaignOptions options = Options("45", 1);
  options.fromSaves = fs::path(__FILE__).parent_path() / "saves";
  ASSERT_TRUE(fs::is_directory(options.fromSaves / "level-45"));
  const CampaignResult run = RunCampaign(options);
  ASSERT_EQ(run.levels.size(), 1u);
  EXPECT_TRUE(run.levels[0].result.won);
  EXPECT_TRUE(run.levels[0].result.endingReached);
  EXPECT_TRUE(run.endingReached);
}

struct LevelsCase {
  const char* text;
  std::vector<int> levels;  ///< empty: refused
};

class LevelList : public testing::TestWithParam<LevelsCase> {};

TEST_P(LevelList, ParsesRangesAndSingleLevels) {
  std::string problem;
  EXPECT_EQ(ParseLevels(GetParam().text, 45, problem), GetParam().levels);
  EXPECT_EQ(problem.empty(), !GetParam().levels.empty()) << problem;
}

INSTANTIATE_TEST_SUITE_P(Texts, LevelList,
                         testing::Values(LevelsCase{"3", {3}}, LevelsCase{"1-3", {1, 2, 3}},
                                         LevelsCase{"14-15,20,25", {14, 15, 20, 25}}, LevelsCase{"45", {45}},
                                         LevelsCase{"0-3", {}}, LevelsCase{"44-46", {}}, LevelsCase{"5-2", {}},
                                         LevelsCase{"1-", {}}, LevelsCase{"a", {}}, LevelsCase{"", {}},
                                         LevelsCase{"1-3x", {}}));

}  // namespace
}  // namespace lh::sim
