#pragma once
// A monkey at the screen: seeded random taps, drags and presses of the back key, on whatever the
// game shows, through the input system as a finger and a keyboard would. Half of its taps go to
// something that takes presses (a button, a card, a coin, a unit), so that it gets around the
// game's screens; the others land anywhere. It never answers the exit question with "Yes", so the
// run goes on for as long as the test wants.
//
// WayHome is what a player who wants out does from wherever the monkey left the game: the back key,
// and where a dialog gives back no meaning its own way on (the battle's pause and result dialogs:
// "Menu"), until the exit question comes; then its "Yes".

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace lh {
class Entity;
}  // namespace lh

namespace lh::test {

class HeadlessGame;

class Monkey {
 public:
  Monkey(HeadlessGame& game, std::uint64_t seed) : game_(game), random_(seed) {}

  /// One gesture or key press, then a random pause of up to two seconds.
  void Act();
  /// Gestures and key presses so far, and the scenes they reached.
  int Actions() const { return actions_; }
  const std::vector<std::string>& ScenesSeen() const { return scenes_; }

  /// Takes the way home from the screen the game shows; true once the game has asked to quit
  /// within `maxSteps` steps.
  bool WayHome(int maxSteps);

 private:
  /// Where a tap at the middle of `entity` lands, in virtual pixels.
  static Vec2 ScreenPoint(const Entity& entity);
  /// Every entity that takes a press now, the exit question's "Yes" left out.
  std::vector<const Entity*> Pressable() const;
  /// The dialog on top, or null.
  const Entity* TopDialog() const;
  void Tap(Vec2 screen);
  void Drag(Vec2 from, Vec2 to, int moves);
  void Back();
  /// Runs the frames until the events sent have been delivered and `seconds` more have passed.
  void Wait(double seconds);
  float Uniform(float low, float high);
  /// A point anywhere on the screen but on the exit question's "Yes", virtual pixels.
  Vec2 AnyPoint();
  void NoteScene();

  HeadlessGame& game_;
  std::mt19937_64 random_;
  int actions_ = 0;
  std::vector<std::string> scenes_;
};

}  // namespace lh::test
