#pragma once
// The quick kind: shots without an action change or animation, each living 0.3 s; once
// upgraded a second shot follows 0.25 s after the first.

#include "battle/units/UnitController.h"

namespace lh {

class Unit08 : public UnitController {
 public:
  static void Describe(ClassInfo<Unit08>& c) { c.Inherit<UnitController>(); }

  /// Seconds each shot lives, and from the first shot to the upgraded second one.
  static constexpr float shotLifetime = 0.3f;
  static constexpr float secondShotDelay = 0.25f;

  void Shoot() override;
};

}  // namespace lh
