#pragma once
// A player that looks at the battle every frame and acts as a person at the screen would, one
// gesture at a time, through the input system (so a recording of its session is an input script):
//
//   "defend": drags the first unit card onto the free build positions of the lane from the left
//   while it can pay, taps every unit that asks for a reload, and taps the coins that have come to
//   rest;
//   "yield": lets the enemies through; it only drags a unit card and lets go of it between the
//   build positions, so that nothing is placed.
//
// It stops once the battle has ended.

#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/InputScript.h"

namespace lh {
class World;
}  // namespace lh

namespace lh::test {

class ScriptedPlayer {
 public:
  enum class Plan { Defend, Yield };

  ScriptedPlayer(World& world, Plan plan) : world_(world), plan_(plan) {}

  /// Looks at the battle and, when no gesture is under way, starts the next one.
  void Act();
  /// Gestures made so far.
  int Gestures() const { return gestures_; }

 private:
  /// Queues a press at `from`, moves towards `to` over `moves` frames and the release there.
  void Drag(Vec2 from, Vec2 to, int moves);
  void Tap(Vec2 at);
  /// The events, one frame apart from the next frame on.
  void Send(std::vector<InputEvent> events);
  Vec2 ToScreen(Vec2 world) const;

  World& world_;
  Plan plan_;
  int gestures_ = 0;
  bool yielded_ = false;
};

}  // namespace lh::test
