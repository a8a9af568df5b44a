#pragma once
// The volley kind: one shot at once, a carrier of several projectiles that lives 4 s.

#include "battle/units/UnitController.h"

namespace lh {

class Unit04 : public UnitController {
 public:
  static void Describe(ClassInfo<Unit04>& c) { c.Inherit<UnitController>(); }

  /// Seconds each volley lives.
  static constexpr float shotLifetime = 4.0f;

  void Shoot() override;
};

}  // namespace lh
