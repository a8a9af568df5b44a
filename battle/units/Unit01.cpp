/*
 * Plays one animation for a round that spends a single unit of ammo yet schedules two shots, each
 * with halved damage.
 */
#include "battle/units/Unit01.h"

namespace lh {

void Unit01::OnBegin() { data.Damage /= 2; }

void Unit01::Shoot() {
  if (!MayShoot()) return;
  status.CurrentAmmo -= 1;
  SetStatus("Shoot");
  SetAnimatorSpeed(status.IsUpgraded ? 0.22f : 0.28f);
  PlayAnimation("Shoot", [this] { Idle(); });
  CreateBulletLater(firstShotDelay, shotLifetime);
  CreateBulletLater(firstShotDelay + secondShotDelay, shotLifetime);
  CountShot();
}

}  // namespace lh
