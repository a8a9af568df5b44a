#pragma once
// The piercing beam: contacts do nothing; 0.15 s after it begins it casts a ray from where it
// stands towards world +x, 3000 world units long, and hits every enemy on it, nearest first: the
// first with the full damage, each further one with 30 % of what the one before took (100 %, 30 %,
// 9 %, ...). The critical flag goes to every enemy hit.

#include "battle/bullets/BulletController.h"

namespace lh {

class Bullet03Upgrade : public BulletController {
 public:
  /// Percent by which the damage drops from one enemy to the next.
  float decreasePercentDamageAfterEnemy = 70.0f;
  /// Seconds of game time from the beam's beginning to its ray.
  static constexpr float kDelay = 0.15f;
  /// Length of the ray, world units.
  static constexpr float kLength = 3000;

  static void Describe(ClassInfo<Bullet03Upgrade>& c);

  void OnBegin() override;
  void CollisionController(Entity& other) override {}

  /// Casts the ray now and hits the enemies on it; returns how many were hit.
  int Pierce();
};

}  // namespace lh
