// lanehold: the game. Developer and test flags are listed in the README.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "core/Game.h"
#include "engine/core/DataError.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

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
  cli.add_option("--data-dir", dataDir, "folder of the player's preferences");
  cli.add_option("--resources", resources, "folder of the game's resources");
  cli.add_option("--report", reportFile, "write a JSON report of the run to FILE at exit");
  CLI11_PARSE(cli, argc, argv);

  try {
    lh::GameOptions options;
    options.resources = lh::Resources::Locate(resources, argv[0]);
    options.dataDir = dataDir;
    options.seed = seed;
    options.headless = true;  // the window arrives with the renderer
    lh::Game game(options);
    if (!game.Start(scene)) {
      std::fprintf(stderr, "lanehold: no scene named '%s'\n", scene.c_str());
      return 2;
    }
    game.Run(frames < 0 ? 600 : frames, dt);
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
  } catch (const lh::DataError& e) {
    std::fprintf(stderr, "lanehold: %s\n", e.what());
    return 1;
  }
  return 0;
}
