/*
 * Fires without touching CurrentAmmo, though MayShoot still decides whether a shot is allowed.
 */
#include "battle/units/Unit02.h"

namespace lh {

void Unit02::Shoot() {
  if (!MayShoot()) return;
  SetStatus("Shoot");
  SetAnimatorSpeed(0.5f);
  PlayAnimation("Shoot", [this] { Idle(); });
  CreateBullet(shotLifetime);
  CountShot();
}

}  // namespace lh
