/*
 * Spends one unit of ammo on a whole volley, made by a single CreateBullet call.
 */
#include "battle/units/Unit04.h"

namespace lh {

void Unit04::Shoot() {
  if (!MayShoot()) return;
  status.CurrentAmmo -= 1;
  SetStatus("Shoot");
  SetAnimatorSpeed(1.0f);
  PlayAnimation("Shoot", [this] { Idle(); });
  CreateBullet(shotLifetime);
  CountShot();
}

}  // namespace lh
