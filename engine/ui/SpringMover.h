#pragma once
// Glides its entity's local position toward `target`, fast at first and slowing as it nears it
// (each second the remaining distance shrinks by the factor e^−strength), then stops there and
// disables itself. On a clipped panel it shifts the clip offset the opposite way, so the panel's
// window stays put while its content glides (the level map gliding to the next level).
//
// It waits disabled until code starts it (Begin, or setting target and enabling it), unless
// `startMoving` is set in the template.

#include <functional>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lh {

class Entity;

class SpringMover : public Component {
 public:
  /// Local position to reach, the parent's units.
  Vec2 target;
  /// Per second; higher is faster.
  float strength = 10;
  /// Real time instead of game time.
  bool ignoreTimeScale = true;
  bool startMoving = false;
  /// Runs when it has arrived.
  std::function<void()> onFinished;

  static void Describe(ClassInfo<SpringMover>& c);
  /// Starts the mover of `entity` (added if missing) toward `target`.
  static SpringMover& Begin(Entity& entity, Vec2 target, float strength);

  void Awake() override;
  void Update() override;

  /// Moves the entity by `delta` (local units of the parent) and its clip offset the other way.
  static void Shift(Entity& entity, Vec2 delta);
};

}  // namespace lh
