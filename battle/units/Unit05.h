#pragma once
// The heavy kind: the shot leaves first and flies until it hits, then the slow "Shoot" state plays.

#include "battle/units/UnitController.h"

namespace lh {

class Unit05 : public UnitController {
 public:
  static void Describe(ClassInfo<Unit05>& c) { c.Inherit<UnitController>(); }

  void Shoot() override;
};

}  // namespace lh
