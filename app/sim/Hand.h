#pragma once
// The bot's one finger on the screen. A gesture is a short list of pointer events, one frame apart,
// handed to the input system as a script is: so the game sees exactly what a person's finger would
// make, and a recording of the session replays it to the frame. Positions are whole virtual pixels,
// so the recorded script carries them without rounding.

#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/InputScript.h"

namespace lh {
class World;
}

namespace lh::sim {

class Hand {
 public:
  explicit Hand(World& world) : world_(world) {}

  /// Nothing under way: no event waiting and the finger is up.
  bool Free() const;
  /// A press and a release at `at` (virtual pixels).
  void Tap(Vec2 at);
  /// A press at `from`, `moves` moves towards `to`, the release there.
  void Drag(Vec2 from, Vec2 to, int moves);
  /// A press at `at` that stays down until Release.
  void Press(Vec2 at);
  void Release();
  bool Held() const { return held_; }
  /// Gestures made so far.
  int Gestures() const { return gestures_; }

 private:
  void Send(std::vector<InputEvent> events);

  World& world_;
  bool held_ = false;
  Vec2 heldAt_;
  int gestures_ = 0;
};

/// The whole virtual pixel nearest to `virtualPoint`.
Vec2 WholePixel(Vec2 virtualPoint);

}  // namespace lh::sim
