#pragma once
// Base behaviour; the second kind differs from others only by its template and data.

#include "battle/enemies/EnemyController.h"

namespace lh {

class Enemy02 : public EnemyController {
 public:
  static void Describe(ClassInfo<Enemy02>& c) { c.Inherit<EnemyController>(); }
};

}  // namespace lh
