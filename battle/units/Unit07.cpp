/*
 * Fires one delayed bullet per round and refuses another until Idle clears "Shoot".
 */
#include "battle/units/Unit07.h"

namespace lh {

void Unit07::Shoot() {
  if (!MayShoot()) return;
  status.CurrentAmmo -= 1;
  SetAnimatorSpeed(0.6f);
  SetStatus("Shoot");
  PlayAnimation("Shoot", [this] { Idle(); });
  CreateBulletLater(shotDelay, -1);
  CountShot();
}

}  // namespace lh
