#pragma once
// The airstrike's airplane: it enters at the left edge at the height of the chosen point and flies
// right at `speedMove` world units per second. While it is over the target zone (its root's world x
// between the two drop points, each less 0.4) it drops a rocket every 0.08 s; each rocket falls from
// the top of the field to 150 virtual pixels right of where it was dropped, 20 below the chosen
// height. When it touches the right edge mark, the zone and the airplane are gone.

#include <array>

#include "battle/skills/SkillController.h"
#include "engine/core/Math.h"

namespace lh {

class Template;

class Skill_03_Airplane : public SkillController {
 public:
  /// World units the drop window is shifted left of the drop points.
  static constexpr float kDropLead = 0.4f;

  /// The zone root's local position (virtual pixels under the skills root).
  Vec2 setSkillPosition;
  /// Damage of each rocket.
  float damage = 0;
  /// World units per second.
  float speedMove = 5.0f;
  /// The rocket template, "Skills/Skill_03_Rocket".
  const Template* pf_rocket = nullptr;
  /// The zone's controller entity.
  Handle<Entity> skill_03;
  bool isStartDropRocket = false;
  std::array<Handle<Entity>, 2> dropRocketPoints;
  /// Over the zone now.
  bool isCanDropRocket = false;
  /// Seconds of game time between two rockets.
  float timePerDropRocket = 0.08f;

  static void Describe(ClassInfo<Skill_03_Airplane>& c);

  /// Takes the zone and places the airplane at the left edge, at the zone's height.
  void SetAttribute(Vec2 setSkillPosition, const std::array<Handle<Entity>, 2>& dropRocketPoints, float damage,
                    Entity* skill_03);
  void OnBegin() override;
  void OnTick() override;
  void CollisionController(Entity& other) override;
  /// One rocket, while over the zone.
  void DropRocket();
};

}  // namespace lh
