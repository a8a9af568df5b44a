/*
 * Fires a round that, once upgraded, yields two bullets for one ammo.
 */
#include "battle/units/Unit06.h"

namespace lh {

void Unit06::Shoot() {
  if (!MayShoot(true)) return;
  status.CurrentAmmo -= 1;
  CreateBullet(shotLifetime);
  if (status.IsUpgraded) CreateBulletLater(secondShotDelay, shotLifetime);
  CountShot();
}

}  // namespace lh
