#pragma once
// The frame loop of the game program: opens the window unless the run is headless, replays or records
// input, steps the frames and writes the screenshot at the end.

#include <string>

namespace CLI {
class App;
}

namespace lh {

class Game;

struct PlayOptions {
  bool headless = false;
  /// Frames to run; below 0: headless 600, windowed until the window closes.
  int frames = -1;
  /// Seconds per frame on the virtual clock (headless runs and replays).
  double dt = 1.0 / 60.0;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  std::string screenshot;
  std::string input;
  std::string record;
};

/// Adds --window, --fullscreen, --screenshot, --input and --record to `cli`, filling `options`.
void AddPlayOptions(CLI::App& cli, PlayOptions& options);

/// Runs `game`, started in its first scene, as `options` say. Returns the program's exit code.
/// Bad input scripts raise DataError.
int RunGame(Game& game, const PlayOptions& options);

}  // namespace lh
