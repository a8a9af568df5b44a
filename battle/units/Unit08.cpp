/*
 * Fires volleys costing one ammo; an upgraded one's last bullet expires by 0.55 s.
 */
#include "battle/units/Unit08.h"

namespace lh {

void Unit08::Shoot() {
  if (!MayShoot(true)) return;
  status.CurrentAmmo -= 1;
  CreateBullet(shotLifetime);
  if (status.IsUpgraded) CreateBulletLater(secondShotDelay, shotLifetime);
  CountShot();
}

}  // namespace lh
