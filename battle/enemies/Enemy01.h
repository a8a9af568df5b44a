#pragma once
// The plain walker: base behaviour; it differs from other kinds only by its template and data.

#include "battle/enemies/EnemyController.h"

namespace lh {

class Enemy01 : public EnemyController {
 public:
  static void Describe(ClassInfo<Enemy01>& c) { c.Inherit<EnemyController>(); }
};

}  // namespace lh
