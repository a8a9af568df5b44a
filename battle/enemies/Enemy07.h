#pragma once
// The bloater: after its death animation a fuse counts down for 0.8 s, then it bursts: the
// descendant "Explosion" plays the explosion frames in place of the body and the enemy is gone.
// No fade; the overlay stays up until the burst ends.

#include "battle/enemies/EnemyController.h"

namespace lh {

class Enemy07 : public EnemyController {
 public:
  /// Seconds between the end of the death animation and the burst.
  static constexpr float fuseTime = 0.8f;

  /// The burst, hidden until it goes off.
  Handle<Entity> explosion;

  static void Describe(ClassInfo<Enemy07>& c) { c.Inherit<EnemyController>(); }

  void OnCreate() override;
  void Dead() override;

 private:
  void Burst();
};

}  // namespace lh
