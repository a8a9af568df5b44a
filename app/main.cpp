// lanehold: the game. Developer and test flags are listed in the README.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/GameLoop.h"
#include "battle/BattleReport.h"
#include "battle/BattleStart.h"
#include "battle/WaveCheck.h"
#include "core/Game.h"
#include "data/DataCheck.h"
#include "engine/core/DataError.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PushInbox.h"
#include "engine/prefs/DataFolderLock.h"

int main(int argc, char** argv) {
  CLI::App cli{"Lanehold, a lane-defence game"};
  bool headless = false;
  int frames = -1;
  double dt = 1.0 / 60.0;
  std::uint64_t seed = 1;
  std::string scene;
  std::string dataDir;
  std::string resources;
  std::string reportFile;
  cli.add_flag("--headless", headless, "run without a window or audio device, on the virtual clock");
  cli.add_option("--frames", frames, "stop after N frames (headless default: 600)")->check(CLI::NonNegativeNumber);
  cli.add_option("--dt", dt, "seconds per frame on the virtual clock")->check(CLI::PositiveNumber);
  cli.add_option("--seed", seed, "seed of the random source");
  cli.add_option("--scene", scene, "start in this scene instead of the start scene");
  int level = 0;
  cli.add_option("--level", level, "start a battle at level N (with --scene Play or no scene)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--data-dir", dataDir, "folder of the player's preferences");
  cli.add_option("--resources", resources, "folder of the game's resources");
  cli.add_option("--report", reportFile, "write a JSON report of the run to FILE at exit");
  std::string openNotification;
  cli.add_option("--open-notification", openNotification,
                 "hand the push notification in FILE (JSON) to the game as if the player had opened it")
      ->check(CLI::ExistingFile);
  std::string checkDataDir;
  CLI::Option* checkData =
      cli.add_option("--check-data", checkDataDir,
                     "check the data tables, templates and scenes of the resource folder DIR (default: the "
                     "game's own), list every problem and exit, non-zero when there is any")
          ->expected(0, 1);
  lh::PlayOptions play;
  lh::AddPlayOptions(cli, play);
  CLI11_PARSE(cli, argc, argv);

  if (*checkData) {
    const auto folder = lh::Resources::Locate(checkDataDir.empty() ? resources : checkDataDir, argv[0]);
    auto problems = lh::DataCheck::RunWithTemplates(folder);
    for (lh::DataError& problem : lh::CheckWaveEnemyTemplates(lh::Resources(folder))) problems.push_back(std::move(problem));
    for (const lh::DataError& problem : problems) std::printf("%s\n", problem.what());
    std::printf("%zu problem(s) in %s\n", problems.size(), folder.string().c_str());
    return problems.empty() ? 0 : 1;
  }

  try {
    lh::GameOptions options;
    options.resources = lh::Resources::Locate(resources, argv[0]);
    // The game does not start on broken tables: every problem is listed, not just the first.
    if (const auto problems = lh::DataCheck::Run(lh::Resources(options.resources)); !problems.empty()) {
      for (const lh::DataError& problem : problems) std::fprintf(stderr, "lanehold: %s\n", problem.what());
      return 1;
    }
    options.dataDir = dataDir;
    options.seed = seed;
    options.headless = headless;
    if (!openNotification.empty()) lh::PushInbox::OpenOnStart(openNotification);
    lh::Game game(options);
    game.AddReportSection("battle", lh::BattleReport);
    if (level > 0) {
      if (!scene.empty() && scene != "Play") {
        std::fprintf(stderr, "lanehold: --level starts a battle; it goes with --scene Play, not '%s'\n", scene.c_str());
        return 2;
      }
      if (const std::string problem = lh::StartBattleAtLevel(game, level); !problem.empty()) {
        std::fprintf(stderr, "lanehold: %s\n", problem.c_str());
        return 2;
      }
    } else if (!game.Start(scene)) {
      std::fprintf(stderr, "lanehold: no scene named '%s'\n", scene.c_str());
      return 2;
    }
    play.headless = headless;
    play.frames = frames;
    play.dt = dt;
    if (const int code = lh::RunGame(game, play); code != 0) return code;
    game.Quit();
    if (!reportFile.empty()) {
      std::ofstream out(reportFile);
      out << game.Report().dump(2) << "\n";
      if (!out) {
        std::fprintf(stderr, "lanehold: cannot write the report to %s\n", reportFile.c_str());
        return 1;
      }
    }
    (void)headless;
  } catch (const lh::DataFolderInUse& e) {
    std::fprintf(stderr, "lanehold: %s\n", e.what());
    return 1;
  } catch (const lh::DataError& e) {
    std::fprintf(stderr, "lanehold: %s\n", e.what());
    return 1;
  }
  return 0;
}
