#pragma once
// The rock thrower: its strike throws a rock that flies 200 px to the left. The rock's collider, the
// direct child "WeaponCollier" tagged "WeaponEnemy", is shown and slid left for the throw and put
// back afterwards; the rock picture (the weapon) rides on it and plays its tumbling frames.

#include "battle/enemies/EnemyController.h"
#include "engine/core/Math.h"

namespace lh {

class Enemy05 : public EnemyController {
 public:
  /// How far the rock flies, local units (virtual pixels).
  static constexpr float throwDistance = 200.0f;
  /// Seconds the rock takes to fly.
  static constexpr float throwTime = 0.7f;
  /// Seconds from the start of the strike to the throw.
  static constexpr float throwDelay = 0.3f;

  /// The rock's collider.
  Handle<Entity> weaponCollider;
  /// Where the collider rests between throws, local units.
  Vec2 firstPosWeaponCollider;

  static void Describe(ClassInfo<Enemy05>& c) { c.Inherit<EnemyController>(); }

  void OnCreate() override;
  void Attack() override;

 private:
  void Throw();
  /// Puts the collider back where it rests.
  void ResetCollider();
};

}  // namespace lh
