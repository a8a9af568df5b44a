#pragma once
// The door curtain that covers a scene change. Two doors slide in from the sides and meet in the
// middle while the logo fades in; at the half point the next scene is loaded behind them; after a
// short wait the doors slide back out and the logo fades away, and the curtain removes itself.
// Everything runs on real time, so it plays in full while the game's time scale is 0, and the
// curtain's entity survives the scene change it covers.
//
// A scene that starts under a running curtain can find it (Running) and register
// `tempOnComplete` (or `tempOnHalfComplete`), which then runs instead of the caller's action.

#include <functional>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Entity;

class Transition : public Component {
 public:
  std::function<void()> tempOnHalfComplete;
  std::function<void()> tempOnComplete;
  Handle<Entity> leftDoor;
  Handle<Entity> rightDoor;
  Handle<Entity> loadingLabel;
  Handle<Entity> logo;

  static void Describe(ClassInfo<Transition>& c);
  void Awake() override;

  /// Plays the curtain: doors closing over `time` seconds, `onHalfComplete` (which loads the next
  /// scene), `delay` seconds closed, doors opening over `time`, `onComplete`, then the curtain goes.
  void Play(std::function<void()> onHalfComplete, std::function<void()> onComplete, float time, float delay);

  /// The curtain now playing, or null.
  static Transition* Running();

 private:
  void HalfWay(std::function<void()> onHalfComplete, std::function<void()> onComplete, float time, float delay);
  void Opening(std::function<void()> onComplete, float time);
  void Finished(std::function<void()> onComplete);
  float firstPos_ = 0;
};

}  // namespace lh
