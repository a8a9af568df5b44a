#pragma once
// The rapid kind: shots without an action change or animation, each living 0.4 s; once
// upgraded a second shot follows 0.3 s after the first.

#include "battle/units/UnitController.h"

namespace lh {

class Unit06 : public UnitController {
 public:
  static void Describe(ClassInfo<Unit06>& c) { c.Inherit<UnitController>(); }

  /// Seconds each shot lives, and from the first shot to the upgraded second one.
  static constexpr float shotLifetime = 0.4f;
  static constexpr float secondShotDelay = 0.3f;

  void Shoot() override;
};

}  // namespace lh
