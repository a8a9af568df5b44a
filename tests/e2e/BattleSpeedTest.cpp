// The battle at x2: a battle played by the same player at double speed comes out as at x1 in half
// the real seconds, and a session recorded with speed changes and desktop keys replays to the same
// report, even on a save that remembers another speed.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "battle/BattleReport.h"
#include "battle/BattleStart.h"
#include "core/Master.h"
#include "core/PlayerOptions.h"
#include "engine/core/World.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/InputSystem.h"
#include "engine/prefs/PreferencesSystem.h"
#include "progress/StatsReport.h"
#include "progress/TutorialController.h"
#include "tests/e2e/LevelOne.h"
#include "tests/e2e/ScriptedPlayer.h"
#include "ui/LevelCompleteDialog.h"

namespace lh::test {
namespace {

struct Outcome {
  nlohmann::json report;
  double endRealTime = -1;  ///< unscaled seconds when the battle ended
};

bool ResultShown(World& world) {
  for (LevelCompleteDialog* dialog : world.FindComponents<LevelCompleteDialog>())
    if (dialog->isCanClick) return true;
  return false;
}

/// Runs `game` until the result dialog offers its buttons (or 5 minutes of frames).
void RunToResult(HeadlessGame& game, Outcome& out) {
  World& world = game.GetWorld();
  for (int frame = 0; frame < 18000 && !ResultShown(world); ++frame) {
    game.Step();
    if (out.endRealTime < 0 && Master::isLevelComplete) out.endRealTime = world.GetTime().RealTimeSinceStartup();
  }
  ASSERT_TRUE(ResultShown(world)) << "the result never came";
  out.report = game.GetGame().Report();
  out.report.erase("wallSeconds");
}

/// The battle of level 2 played to its end by the scripted player on a save that remembers `speed`
/// and has seen every tutorial (a tutorial holds the battle at x1).
void PlayLevelTwo(int speed, ScriptedPlayer::Plan plan, Outcome& out) {
  TempFolder data;
  {
    HeadlessGame before(1, {}, data.Path());
    PlayerOptions::SetBattleSpeed(before.GetWorld(), speed);
    auto& prefs = before.GetWorld().GetSystem<PreferencesSystem>()->Prefs();
    for (int i = 0; i < TutorialController::kTutorialCount; ++i) prefs.Plain().SetInt(TutorialController::DoneKey(i), 1);
    prefs.Save();
  }
  HeadlessGame game(1, {}, data.Path());
  ASSERT_EQ(StartBattleAtLevel(game.GetGame(), 2), "");
  game.GetGame().AddReportSection("battle", BattleReport);
  game.Step();
  ScriptedPlayer player(game.GetWorld(), plan);
  World& world = game.GetWorld();
  for (int frame = 0; frame < 36000 && !Master::isLevelComplete; ++frame) {
    player.Act();
    game.Step();
  }
  ASSERT_TRUE(Master::isLevelComplete) << "the battle never ended";
  out.endRealTime = world.GetTime().RealTimeSinceStartup();
  out.report = game.GetGame().Report();
}

class DoubleSpeed : public ::testing::TestWithParam<ScriptedPlayer::Plan> {};

TEST_P(DoubleSpeed, TheBattleEndsInHalfTheRealSecondsWithTheSameResult) {
  Outcome normal, fast;
  PlayLevelTwo(1, GetParam(), normal);
  if (HasFatalFailure()) return;
  PlayLevelTwo(PlayerOptions::kFastSpeed, GetParam(), fast);
  if (HasFatalFailure()) return;
  const nlohmann::json& a = normal.report["battle"];
  const nlohmann::json& b = fast.report["battle"];
  EXPECT_EQ(a["result"], GetParam() == ScriptedPlayer::Plan::Defend ? "won" : "lost") << a.dump();
  for (const char* field : {"result", "enemiesSpawned", "zombiesEscaped"}) EXPECT_EQ(a[field], b[field]) << field;
  const double battleSeconds = a["battleTime"];
  EXPECT_NEAR(b["battleTime"].get<double>(), battleSeconds, 0.05 * battleSeconds) << "the battle's own clock ran as long";
  EXPECT_NEAR(fast.endRealTime, normal.endRealTime / 2, 0.05 * normal.endRealTime)
      << "x1 ended at " << normal.endRealTime << " s, x2 at " << fast.endRealTime << " s";
}

INSTANTIATE_TEST_SUITE_P(ScriptedPlayer, DoubleSpeed, ::testing::Values(ScriptedPlayer::Plan::Defend, ScriptedPlayer::Plan::Yield));

/// Live desktop input, as the window delivers it.
void Key(InputSystem& input, SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  input.HandleEvent(e);
}
void Mouse(InputSystem& input, Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  input.HandleEvent(e);
}

/// Level 1 on `dataDir` with its report sections, before its first frame (so that a recording or a
/// replay covers the whole battle).
std::unique_ptr<HeadlessGame> BootLevelOne(const std::filesystem::path& dataDir) {
  auto game = std::make_unique<HeadlessGame>(1, std::filesystem::path{}, dataDir);
  if (!StartBattleAtLevel(game->GetGame(), 1).empty()) return nullptr;
  game->GetGame().AddReportSection("battle", BattleReport);
  game->GetGame().AddReportSection("stats", StatsReport);
  return game;
}

/// What the battle's own inputs decide: the battle and the clocks (the save's start count differs).
nlohmann::json BattleAndClocks(const nlohmann::json& report) {
  return {{"battle", report["battle"]}, {"frames", report["frames"]}, {"gameTime", report["gameTime"]},
          {"realTime", report["realTime"]}, {"entities", report["entities"]}};
}

/// The first build position of level 1's lane, in virtual pixels (where the scripts drop units).
constexpr int kBuildX = 80, kBuildY = 376;

TEST(BattleSpeedReplay, ASessionWithSpeedChangesAndKeysReplaysToTheSameReport) {
  TempFolder recordFolder;
  const auto recording = recordFolder.Path() / "session.txt";
  Outcome played, replayed;
  {
    // A player who left the game at x2 last time, and plays with the keys.
    TempFolder data;
    {
      auto before = StartLevelOne(data.Path());
      PlayerOptions::SetBattleSpeed(before->GetWorld(), 2);
    }
    auto game = BootLevelOne(data.Path());
    ASSERT_TRUE(game);
    InputSystem& input = *game->GetWorld().GetSystem<InputSystem>();
    ASSERT_TRUE(input.Record(recording));
    game->RunFor(2.5);  // the level title
    Key(input, SDLK_1);
    Mouse(input, SDL_MOUSEMOTION, kBuildX, kBuildY);
    game->Step(3);
    Mouse(input, SDL_MOUSEBUTTONDOWN, kBuildX, kBuildY);
    game->Step();
    Mouse(input, SDL_MOUSEBUTTONUP, kBuildX, kBuildY);
    game->Step(2);
    ASSERT_EQ(game->GetGame().Report()["battle"]["unitsPlaced"], 1) << "key 1 and a click place a unit";
    game->RunFor(4);
    Key(input, SDLK_f);  // x1
    game->RunFor(3);
    Key(input, SDLK_SPACE);  // pause
    game->RunFor(1);
    EXPECT_EQ(game->GetWorld().GetTime().DeltaTime(), 0) << "Space pauses";
    Key(input, SDLK_SPACE);  // resume
    game->RunFor(2);
    Key(input, SDLK_f);  // x2 again
    RunToResult(*game, played);
    if (HasFatalFailure()) return;
  }
  {
    // The replay on a fresh save, which remembers no speed at all.
    TempFolder fresh;
    auto game = BootLevelOne(fresh.Path());
    ASSERT_TRUE(game);
    game->GetWorld().GetSystem<InputSystem>()->Replay(InputScript::Load(recording));
    RunToResult(*game, replayed);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(BattleAndClocks(played.report).dump(), BattleAndClocks(replayed.report).dump());
  EXPECT_DOUBLE_EQ(played.endRealTime, replayed.endRealTime);
}

}  // namespace
}  // namespace lh::test
