#pragma once
// The plain projectile: the base behaviour; the kinds that use it differ only by template.

#include "battle/bullets/BulletController.h"

namespace lh {

class Bullet06 : public BulletController {
 public:
  static void Describe(ClassInfo<Bullet06>& c) { c.Inherit<BulletController>(); }
};

}  // namespace lh
