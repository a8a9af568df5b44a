#pragma once
// The freezing burst: an aiming circle that follows the finger; on release every enemy whose
// collider meets the circle of world radius Raridus / 100 − 0.08 around it is sent "GetFreeze" with
// the freeze time (kinds immune to freezing answer it in their own way). It always counts as used,
// even over no enemy, and is gone at once.

#include <vector>

#include "battle/skills/SkillController.h"

namespace lh {

class Skill_02 : public SkillController {
 public:
  static void Describe(ClassInfo<Skill_02>& c) { c.Inherit<SkillController>(); }

  /// World radius of the burst for a skill of size `raridus`.
  static float WorldRadius(float raridus) { return raridus / 100 - 0.08f; }

  void OnBegin() override;
  void OnChoosingPosition() override;
  bool Set() override;

  /// The enemies the burst would reach from where it stands now.
  std::vector<Entity*> EnemiesInReach() const;
};

}  // namespace lh
