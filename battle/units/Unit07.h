#pragma once
// The slow kind: the "Shoot" state at speed 0.6 and one shot 0.1 s into it that flies until it hits.

#include "battle/units/UnitController.h"

namespace lh {

class Unit07 : public UnitController {
 public:
  static void Describe(ClassInfo<Unit07>& c) { c.Inherit<UnitController>(); }

  /// Seconds from the start of the round to the shot.
  static constexpr float shotDelay = 0.1f;

  void Shoot() override;
};

}  // namespace lh
