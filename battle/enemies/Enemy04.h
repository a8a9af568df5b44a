#pragma once
// Base behaviour; the fourth kind differs from others only by its template and data.

#include "battle/enemies/EnemyController.h"

namespace lh {

class Enemy04 : public EnemyController {
 public:
  static void Describe(ClassInfo<Enemy04>& c) { c.Inherit<EnemyController>(); }
};

}  // namespace lh
