#pragma once
// Scripts of pointer and key events, so that a run can be replayed to the frame. One event a line:
//
//   <seconds> down|move|up <x> <y>      the primary pointer, x and y in virtual pixels (0,0 top-left)
//   <seconds> key <key name>            a key press, named as SDL names keys ("Escape", "F11", "A")
//   <seconds> clock <+/-seconds>        the local clock jumps: time away, or the clock set back
//   <seconds> focus lost|gained         the window loses or regains the focus
//   <seconds> background|foreground     the app goes to the background and comes back, as a phone's does
//   <seconds> speed 1|2                 the battle runs at x1 or x2 from the next frame on
//
// Seconds count on the engine's frame clock from the start of the run (unscaled, so a paused game
// still replays its taps): an event is delivered in the first frame whose clock has reached it.
// Blank lines and lines starting with '#' are skipped.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace lh {

struct InputEvent {
  enum class Kind { Down, Move, Up, Key, Clock, FocusLost, FocusGained, Background, Foreground, Speed };
  double time = 0;    ///< seconds since start
  Kind kind = Kind::Move;
  Vec2 position;      ///< virtual pixels, pointer events only
  std::string key;    ///< SDL key name, key events only
  double jump = 0;    ///< seconds the local clock moves (negative: back), clock events only
  int speed = 1;      ///< the battle's speed factor (1 or 2), speed events only
  bool operator==(const InputEvent&) const = default;
};

class InputScript {
 public:
  /// Parses a script; a malformed line raises DataError naming `file` and the line.
  static std::vector<InputEvent> Parse(std::string_view text, const std::string& file = "input script");
  /// Reads and parses a file; DataError when it cannot be read or is malformed.
  static std::vector<InputEvent> Load(const std::filesystem::path& file);
  /// One line of the script, without the line break.
  static std::string Format(const InputEvent& event);
};

}  // namespace lh
