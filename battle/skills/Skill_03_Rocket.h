#pragma once
// One rocket of the airstrike: it falls from `startPos` towards `endPos` (local positions under the
// skills root) by at most `speed` virtual pixels a frame, whatever the frame time, so its fall takes
// a fixed number of frames. On arrival it explodes: its collider comes on and every enemy that
// touches it during the explosion frames takes the rocket's damage; then it is gone.

#include "battle/skills/SkillController.h"
#include "engine/core/Math.h"

namespace lh {

class BoxCollider;

class Skill_03_Rocket : public SkillController {
 public:
  static constexpr const char* kFrames = "Textures/Skills/Skill_03/SkillAnimation";
  /// Distance to `endPos` below which the rocket has arrived, local units.
  static constexpr float kArrival = 0.1f;

  Vec2 startPos;
  Vec2 endPos;
  /// Local units per frame.
  float speed = 5.0f;
  float damage = 0;
  bool isCanMove = true;

  static void Describe(ClassInfo<Skill_03_Rocket>& c);

  void SetAttribute(Vec2 startPos, Vec2 endPos, float damage);
  void OnBegin() override;
  void OnTick() override;
  void CollisionController(Entity& other) override;

 private:
  void Explode();
};

}  // namespace lh
