/*
 * Drives a booted game frame by frame until a frame limit, a quit, a stop signal or a recorded
 * battle result ends the run. RunGame first prepares the picture, the report sections and the
 * input script or recording, then picks the clock: fixed steps of `dt` for headless runs and
 * replays, measured time otherwise. Each frame's seconds go to Game::Step, and a screenshot, if
 * asked for, is written after the loop. AddPlayOptions fills the PlayOptions that steer this and
 * refuses bad values, which the functions here rely on.
 */
#include "app/GameLoop.h"

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/StopSignals.h"
#include "battle/BattleReport.h"
#include "app/Game.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/FirstFrame.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/LocalClockSystem.h"
#include "engine/render/RenderSystem.h"

namespace lh {
namespace {

constexpr double kFrameTarget = 1.0 / 60.0;  // seconds a windowed frame lasts at least
constexpr int kHeadlessFrames = 600;
constexpr int kLargestSide = 16384;  // window points: far beyond any screen, well within SDL's limits

/// "WxH" as two numbers from 1 to kLargestSide.
bool ParseSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, rest = 0;
  // The last %c only matches when something follows the height: "1280x720" gives 3, "1280x720p"
  // gives 4 and "1280x" gives 2, so only exactly 3 is right.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
  if (w < 1 || h < 1 || w > kLargestSide || h > kLargestSide) return false;
  // The results are written after all checks, so a refused text leaves the caller's sizes
  // unchanged.
  width = w;
  height = h;
  return true;
}

/// A run on the virtual clock, or one given --now, reads a local clock that follows the frame clock.
void UseFrameLocalClock(World& world, const PlayOptions& options, bool virtualClock) {
  if (!virtualClock && options.now.empty()) return;
  // The dereference relies on `now` having passed ParseDateTime in AddPlayOptions; code that fills
  // PlayOptions in another way must make the same check.
  const auto start = options.now.empty() ? std::chrono::system_clock::now() : *ParseDateTime(options.now);
  world.AddSystem<LocalClockSystem>(std::make_unique<FrameLocalClock>(start, world.GetTime()));
}

/// Frames the run may last; below 0 without a limit.
int FrameLimit(const PlayOptions& options) {
  // --frames wins over the rest, even as 0. A headless run with --until gets 216000 frames, with
  // --until and --frames 100 it gets 100, and with neither 600.
  if (options.frames >= 0) return options.frames;
  if (!options.until.empty()) return kUntilFrameLimit;
  return options.headless ? kHeadlessFrames : -1;
}

}  // namespace

void AddPlayOptions(CLI::App& cli, PlayOptions& options) {
  cli.add_option_function<std::string>(
         "--window",
         [&options](const std::string& text) {
           if (!ParseSize(text, options.windowWidth, options.windowHeight))
             throw CLI::ValidationError("--window", "expects WIDTHxHEIGHT, each from 1 to " + std::to_string(kLargestSide) +
                                                        ", such as 1280x720, not '" + text + "'");
         },
         "window size in points (default 1280x720; headless: size of the screenshot), WIDTHxHEIGHT")
      ->type_name("WxH");
  cli.add_flag("--fullscreen", options.fullscreen, "start in full screen (F11 or Alt+Enter toggles it)");
  cli.add_option("--screenshot", options.screenshot, "write the last frame as a PNG to FILE at exit")->type_name("FILE");
  cli.add_option("--input", options.input, "replay the pointer and key events of the script FILE")->type_name("FILE");
  cli.add_option("--record", options.record, "write the pointer and key events of this session to FILE")->type_name("FILE");
  cli.add_option_function<std::string>(
         "--now",
         [&options](const std::string& text) {
           if (!ParseDateTime(text))
             throw CLI::ValidationError("--now", "expected a local time YYYY-MM-DD HH:MM:SS, such as \"2024-05-21 10:00:00\"");
           options.now = text;
         },
         "the local time the run starts at; the local clock then runs on the frame clock")
      ->type_name("\"YYYY-MM-DD HH:MM:SS\"");
  cli.add_option("--until", options.until, "stop at a point of the game: 'ended' (the battle's result is recorded)")
      ->check(CLI::IsMember({"ended"}));
}

int RunGame(Game& game, const PlayOptions& options) {
  World& world = game.GetWorld();
  auto* render = world.GetSystem<RenderSystem>();
  auto* input = world.GetSystem<InputSystem>();
  if (options.headless) {
    render->SetOffscreenSize(options.windowWidth, options.windowHeight);
  } else {
    WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    if (options.fullscreen) window.fullscreen = true;
    if (!render->OpenWindow(window)) {
      std::fprintf(stderr, "lanehold: cannot open a window (no display?); --headless runs without one\n");
      return 1;
    }
  }
  // The lambda runs when the report is made, so it shows the statistics of the last frame drawn by
  // then. It holds a bare pointer, so the report must be made while the World lives.
  game.AddReportSection("render", [render] {
    const DrawStats& stats = render->LastStats();
    return nlohmann::json{{"renderer", render->RendererName()},
                          {"fullscreen", render->IsFullscreen()},
                          {"quads", stats.quads},
                          {"texts", stats.texts},
                          {"drawCalls", stats.drawCalls}};
  });
  game.AddReportSection("input", [input] { return nlohmann::json{{"scriptEventsLeft", input->PendingScriptEvents()}}; });
  if (!options.input.empty()) input->Replay(InputScript::Load(options.input));
  if (!options.record.empty() && !input->Record(options.record)) return 1;

  // Headless runs and replays step on the virtual clock, so they repeat to the frame.
  const bool virtualClock = options.headless || !options.input.empty();
  UseFrameLocalClock(world, options, virtualClock);
  const bool untilEnded = options.until == "ended";
  const int frames = FrameLimit(options);
  // The frame's real time from the C++ clock, not SDL's: a headless run never loads SDL for it.
  using Clock = std::chrono::steady_clock;
  auto elapsed = [](Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); };
  Clock::time_point last = Clock::now();
  // The reasons to stop are tested between frames, so a frame that has begun is finished. A
  // negative limit switches the count off.
  for (int frame = 0; (frames < 0 || frame < frames) && !world.QuitRequested() && !StopRequested(); ++frame) {
    const Clock::time_point begin = Clock::now();
    // After a stall of 2 s the game moves on by only 0.1 s, and the lower bound keeps the step
    // above zero when two clock readings are equal, as they nearly are in the first frame.
    const double seconds = virtualClock ? options.dt : std::clamp(elapsed(last, begin), 1e-4, 0.1);
    last = begin;
    // The virtual clock never runs past an outside answer: it lands in the next frame.
    if (virtualClock) world.MainThread()->WaitForAnswers();
    game.Step(seconds);
    if (frame == 0) FirstFrame::Shown();
    // Tested after the step, so the frame that records the result is complete and is the one a
    // screenshot shows.
    if (untilEnded && BattleResultRecorded()) break;
    if (!options.headless) {
      const double spent = elapsed(begin, Clock::now());
      // SDL_Delay takes whole milliseconds: a frame that took 6 ms has 10.67 ms left and sleeps
      // 10. A frame slower than the target does not sleep.
      if (spent < kFrameTarget) SDL_Delay(static_cast<Uint32>((kFrameTarget - spent) * 1000));
    }
  }
  // Reached however the loop ended, so a run cut short by a quit or stop signal also writes its
  // picture.
  if (!options.screenshot.empty() && !render->SaveScreenshot(options.screenshot)) {
    std::fprintf(stderr, "lanehold: cannot write the screenshot %s\n", options.screenshot.c_str());
    return 1;
  }
  return 0;
}

}  // namespace lh
