#pragma once
// The kind that cannot be frozen: a freeze only shows its immunity marker, the descendant
// "CanNotEffectSkill2", for 2 s; no sound, no ice, no pause.

#include "battle/enemies/EnemyController.h"

namespace lh {

class Enemy03 : public EnemyController {
 public:
  /// Seconds the immunity marker stays up after a freeze.
  static constexpr float markerTime = 2.0f;

  /// The immunity marker, hidden until a freeze reaches the enemy.
  Handle<Entity> canNotEffectSkill2;

  static void Describe(ClassInfo<Enemy03>& c) { c.Inherit<EnemyController>(); }

  void OnCreate() override;
  void GetFreeze(float timeFreeze) override;
};

}  // namespace lh
