#pragma once
// The beam kind: one shot at once that flies until it hits; once upgraded its projectile is a
// piercing beam that lives 0.25 s.

#include "battle/units/UnitController.h"

namespace lh {

class Unit03 : public UnitController {
 public:
  static void Describe(ClassInfo<Unit03>& c) { c.Inherit<UnitController>(); }

  /// Seconds the upgraded beam lives.
  static constexpr float beamLifetime = 0.25f;

  void Shoot() override;
};

}  // namespace lh
