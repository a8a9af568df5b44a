#pragma once
// The suicide bomber: it strikes at once when a unit comes within reach, and when its swing ends it
// blows up: its weapon (the blast) goes live and it dies. The blast stays live through the death
// animation and goes out before the fade.

#include "battle/enemies/EnemyController.h"

namespace lh {

class Enemy06 : public EnemyController {
 public:
  static void Describe(ClassInfo<Enemy06>& c) { c.Inherit<EnemyController>(); }

  void OnBegin() override;
  void Attack() override;
  void Dead() override;
};

}  // namespace lh
