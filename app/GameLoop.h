#pragma once
// The frame loop of the game program: opens the window unless the run is headless, replays or records
// input, steps the frames and writes the screenshot at the end.
//
// A run on the virtual clock (headless, or replaying a script) is a function of its inputs: its local
// clock starts at --now (or the machine's time) and runs on the frame clock, and no frame begins
// while an outside request (login, title data, picture, mail) waits for its answer.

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
  /// The local time the run starts at, "YYYY-MM-DD HH:MM:SS"; empty: the machine's.
  std::string now;
  /// "ended": stop once the battle has ended and its result is recorded; empty: run the frames.
  std::string until;
};

/// Frames a run with --until and without --frames stops after at the latest.
inline constexpr int kUntilFrameLimit = 216000;

/// Adds --window, --fullscreen, --screenshot, --input, --record, --now and --until to `cli`,
/// filling `options`.
void AddPlayOptions(CLI::App& cli, PlayOptions& options);

/// Runs `game`, started in its first scene, as `options` say. Returns the program's exit code.
/// Bad input scripts raise DataError.
int RunGame(Game& game, const PlayOptions& options);

}  // namespace lh
