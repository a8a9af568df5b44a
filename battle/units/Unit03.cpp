/*
 * Chooses the shot's lifetime by upgrade: beamLifetime once upgraded, otherwise −1, which sets no
 * time limit.
 */
#include "battle/units/Unit03.h"

namespace lh {

void Unit03::Shoot() {
  if (!MayShoot()) return;
  status.CurrentAmmo -= 1;
  SetStatus("Shoot");
  SetAnimatorSpeed(1.0f);
  PlayAnimation("Shoot", [this] { Idle(); });
  CreateBullet(status.IsUpgraded ? beamLifetime : -1);
  CountShot();
}

}  // namespace lh
