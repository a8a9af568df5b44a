#pragma once
// A projectile that moves by its own `speed` on top of the base movement and affects only entities
// tagged "Zombie": it sends them the message "GetHit" with its damage, plays "Bullet_07_Broken" and
// is gone at once. Entities tagged "Enemy" are not affected by it.

#include "battle/bullets/BulletController.h"

namespace lh {

class Bullet07 : public BulletController {
 public:
  /// World units per second along the projectile's own x axis, on top of `moveSpeed`.
  float speed = 0;

  static void Describe(ClassInfo<Bullet07>& c);

  void OnTick() override;
  void CollisionController(Entity& other) override;
};

}  // namespace lh
