/*
 * Spends one unit of ammo on a bullet made before the status changes; the animation's end returns
 * the unit to Idle.
 */
#include "battle/units/Unit05.h"

namespace lh {

void Unit05::Shoot() {
  if (!MayShoot()) return;
  status.CurrentAmmo -= 1;
  CreateBullet(-1);
  SetStatus("Shoot");
  SetAnimatorSpeed(0.5f);
  PlayAnimation("Shoot", [this] { Idle(); });
  CountShot();
}

}  // namespace lh
