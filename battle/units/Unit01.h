#pragma once
// The twin shooter: two shots a round, 0.15 s and 0.45 s after it starts, each living 3 s; its
// projectiles carry half the kind's damage.

#include "battle/units/UnitController.h"

namespace lh {

class Unit01 : public UnitController {
 public:
  static void Describe(ClassInfo<Unit01>& c) { c.Inherit<UnitController>(); }

  /// Seconds from the start of a round to its first shot, and from the first to the second.
  static constexpr float firstShotDelay = 0.15f;
  static constexpr float secondShotDelay = 0.3f;
  /// Seconds each shot lives.
  static constexpr float shotLifetime = 3.0f;

  /// Halves the damage each projectile carries.
  void OnBegin() override;
  void Shoot() override;
};

}  // namespace lh
