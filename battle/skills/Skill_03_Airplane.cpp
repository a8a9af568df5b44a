/*
 * Flies the airplane, opens and closes the drop window and clears the strike away at the end.
 * SetAttribute must supply the zone before the airplane can drop anything. OnTick moves the root
 * and refreshes isCanDropRocket, which DropRocket, run by the scheduler, checks for itself. Flight
 * and window use world positions, while the start and each rocket's path use local positions under
 * the skills root.
 */
#include "battle/skills/Skill_03_Airplane.h"

#include "battle/GameplayController.h"
#include "battle/skills/Skill_03_Rocket.h"
#include "core/Master.h"
#include "engine/core/DataError.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"

namespace lh {

void Skill_03_Airplane::Describe(ClassInfo<Skill_03_Airplane>& c) {
  c.Inherit<SkillController>();
  c.Field("speedMove", &Skill_03_Airplane::speedMove);
  c.Field("timePerDropRocket", &Skill_03_Airplane::timePerDropRocket);
}

void Skill_03_Airplane::SetAttribute(Vec2 position, const std::array<Handle<Entity>, 2>& points, float rocketDamage,
                                     Entity* zone) {
  setSkillPosition = position;
  dropRocketPoints = points;
  damage = rocketDamage;
  skill_03 = zone;
  const GameplayController* gameplay = Master::Gameplay.Get();
  const Entity* left = gameplay ? gameplay->outOfScreenPos[GameplayController::Left].Get() : nullptr;
  // Without a left mark the airplane keeps its own x and takes only the zone's height.
  Root().SetLocalPosition({left ? left->LocalPosition().x : Root().LocalPosition().x, setSkillPosition.y});
}

void Skill_03_Airplane::OnBegin() {
  pf_rocket = Master::GetSkillTemplateByID("03_Rocket");
  PlaySound("snd_skill03_airplane", 0.8f);
}

void Skill_03_Airplane::OnTick() {
  Entity& root = Root();
  // Scaled by the frame time, so the speed does not depend on the frame rate: 5 units per second
  // over a 0.02 s frame is 0.1 units.
  root.SetPosition(root.Position() + Vec2{speedMove * GetWorld().GetTime().DeltaTime(), 0});
  const Entity* first = dropRocketPoints[0].Get();
  const Entity* end = dropRocketPoints[1].Get();
  const float x = root.Position().x;
  // With drop points at x = −1 and 1 the window runs from −1.4 to 0.6; a point that is gone keeps
  // it shut.
  isCanDropRocket = first && end && x >= first->Position().x - kDropLead && x <= end->Position().x - kDropLead;
  // The flag lets the repeat start only once. It goes on after the window closes, with DropRocket
  // returning early, until SkillController::OnDestroy cancels it.
  if (isCanDropRocket && !isStartDropRocket) {
    isStartDropRocket = true;
    GetWorld().GetScheduler().Repeat(*this, "DropRocket", 0, timePerDropRocket, [this] { DropRocket(); });
  }
}

void Skill_03_Airplane::DropRocket() {
  if (!isCanDropRocket) return;
  GameplayController* gameplay = Master::Gameplay.Get();
  Entity* skills = gameplay ? gameplay->skillsRoot.Get() : nullptr;
  if (!skills) return;
  if (!pf_rocket) throw DataError("Templates/Skills/Skill_03_Rocket", 0, "", "the rocket template is missing");
  Entity* made = GetWorld().Instantiate(*pf_rocket, skills);
  Skill_03_Rocket* rocket = made->GetComponentInChildren<Skill_03_Rocket>(true);
  if (!rocket) throw DataError("Templates/Skills/Skill_03_Rocket", 0, "", "the rocket has no Skill_03_Rocket");
  const Entity* top = gameplay->outOfScreenPos[GameplayController::Top].Get();
  const float x = Root().LocalPosition().x;
  const Vec2 start{x, top ? top->LocalPosition().y : 0};
  // Dropped at x = 200 for a chosen height of 100, a rocket aims at (350, 80).
  const Vec2 end{x + 150, setSkillPosition.y - 20};
  rocket->SetAttribute(start, end, damage);
}

void Skill_03_Airplane::CollisionController(Entity& other) {
  const GameplayController* gameplay = Master::Gameplay.Get();
  const Entity* rightEdge = gameplay ? gameplay->outOfScreenPos[GameplayController::Right].Get() : nullptr;
  if (!rightEdge || &other != rightEdge) return;
  if (Entity* zone = skill_03.Get()) {
    Entity* zoneRoot = zone->Parent() ? zone->Parent() : zone;
    GetWorld().Destroy(*zoneRoot);
  }
  GetWorld().Destroy(Root());
}

}  // namespace lh
