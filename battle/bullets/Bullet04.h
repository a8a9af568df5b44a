#pragma once
// The volley carrier: when it begins it hands its damage to the projectiles among its direct
// children, which do the hitting, each with the full damage. The critical flag is not handed on.

#include "battle/bullets/BulletController.h"

namespace lh {

class Bullet04 : public BulletController {
 public:
  static void Describe(ClassInfo<Bullet04>& c) { c.Inherit<BulletController>(); }

  void OnBegin() override;
};

}  // namespace lh
