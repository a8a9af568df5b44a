#pragma once
// The kind that never runs dry: its shots, each living 0.5 s, do not use up the magazine.

#include "battle/units/UnitController.h"

namespace lh {

class Unit02 : public UnitController {
 public:
  static void Describe(ClassInfo<Unit02>& c) { c.Inherit<UnitController>(); }

  /// Seconds each shot lives.
  static constexpr float shotLifetime = 0.5f;

  void Shoot() override;
};

}  // namespace lh
