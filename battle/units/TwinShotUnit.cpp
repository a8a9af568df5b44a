/*
 * Shoots at once and, for an upgraded unit, schedules a second shot, both with the lifetime the
 * table gives for the unit's kind.
 */
#include "battle/units/TwinShotUnit.h"

#include <string>

#include "engine/core/DataError.h"

namespace lh {

const TwinShotUnit::Timing& TwinShotUnit::TimingOf(std::string_view unitID) {
  for (const Timing& timing : kTimings) {
    if (timing.unitID == unitID) return timing;
  }
  throw DataError("Templates/Characters/Units/Unit_" + std::string(unitID), 0, "unitID",
                  "unit kind '" + std::string(unitID) + "' has no shot times of a twin-shot unit");
}

void TwinShotUnit::Shoot() {
  if (!MayShoot(true)) return;
  // Looked up before the ammo is taken, so an unknown kind throws without losing a round.
  const Timing& timing = TimingOf(unitID);
  status.CurrentAmmo -= 1;
  CreateBullet(timing.shotLifetime);
  // The second shot costs no ammo of its own.
  if (status.IsUpgraded) CreateBulletLater(timing.secondShotDelay, timing.shotLifetime);
  CountShot();
}

}  // namespace lh
