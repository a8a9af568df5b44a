/*
 * Aims a zone and, on release, hands its place, drop points and damage to a new airplane. OnBegin
 * has to run before Set, since it fetches the template and both points. From then on the airplane
 * works alone, reading the points through handles and destroying the zone's root when it reaches
 * the right edge.
 */
#include "battle/skills/Skill_03.h"

#include "battle/GameplayController.h"
#include "battle/skills/Skill_03_Airplane.h"
#include "core/Master.h"
#include "engine/core/DataError.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace lh {

void Skill_03::OnBegin() {
  Entity& self = GetEntity();
  spriteRenderer = self.GetComponentInChildren<SpriteRenderer>(true);
  const SkillDataController* skills = Master::SkillData.Get();
  const float range = skills ? skills->skill_03_data.Range : SkillDataController::kAirstrikeRange;
  // Only the width takes the range; the height keeps the scale the template gave it.
  self.SetLocalScale({range, self.LocalScale().y});
  pf_airplane = Master::GetSkillTemplateByID("03_Airplane");
  dropRocketPoints[0] = Master::GetChildByName(&self, "FirstDropRocketPoint");
  dropRocketPoints[1] = Master::GetChildByName(&self, "EndDropRocketPoint");
}

void Skill_03::OnChoosingPosition() { FollowFinger(); }

bool Skill_03::Set() {
  CountQuest("05");
  GameplayController* gameplay = Master::Gameplay.Get();
  Entity* skills = gameplay ? gameplay->skillsRoot.Get() : nullptr;
  if (!pf_airplane) throw DataError("Templates/Skills/Skill_03_Airplane", 0, "", "the airplane template is missing");
  if (skills) {
    Entity* airplane = GetWorld().Instantiate(*pf_airplane, skills);
    Skill_03_Airplane* plane = airplane->GetComponentInChildren<Skill_03_Airplane>(true);
    if (!plane) throw DataError("Templates/Skills/Skill_03_Airplane", 0, "", "the airplane has no Skill_03_Ariplane");
    const SkillDataController* store = Master::SkillData.Get();
    const float damage = store ? store->skill_03_data.Damage : SkillDataController::kAirstrikeDamage;
    // The root's local position is passed because the airplane hangs under the skills root and
    // places itself in those coordinates.
    plane->SetAttribute(Root().LocalPosition(), dropRocketPoints, damage, &GetEntity());
  }
  // Only the picture is removed: the airplane still reads the drop points' positions every frame,
  // so the zone's entities must live on.
  if (SpriteRenderer* zone = spriteRenderer.Get()) zone->SetSprite(static_cast<const Sprite*>(nullptr));
  return true;
}

}  // namespace lh
