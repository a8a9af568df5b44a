#pragma once
// The mine, laid on a build position. While it is aimed it follows the finger and the build
// position under the finger lights up; released over a free position it takes that position (no
// unit can be placed there until it has exploded), glides onto it in 0.3 s and arms its collider.
// Released anywhere else it is gone, and its card does not cool down. The first enemy that touches
// the armed mine takes the mine's damage; the mine explodes once and frees its position.

#include "battle/skills/SkillController.h"

namespace lh {

class BoxCollider;

class Skill_01 : public SkillController {
 public:
  static constexpr const char* kFrames = "Textures/Skills/Skill_01/SkillAnimation";
  /// Seconds per frame of the mine's animations.
  static constexpr float kFrameTime = 0.06f;

  Handle<BoxCollider> boxCollider;
  /// Laid on a build position.
  bool isBuildInPosition = false;

  static void Describe(ClassInfo<Skill_01>& c) { c.Inherit<SkillController>(); }

  void OnBegin() override;
  void OnChoosingPosition() override;
  bool Set() override;
  void CollisionController(Entity& other) override;
};

}  // namespace lh
