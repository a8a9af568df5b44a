#pragma once
// The hulk: base behaviour; its template names its weapon "WeaponEnemyFreeze", so a unit it
// strikes is also frozen (the unit reads the weapon's name).

#include "battle/enemies/EnemyController.h"

namespace lh {

class Enemy08 : public EnemyController {
 public:
  static void Describe(ClassInfo<Enemy08>& c) { c.Inherit<EnemyController>(); }
};

}  // namespace lh
