/*
 * Moves a rocket to its end point and then turns it into a short-lived damage area. The flag
 * isCanMove divides the two phases: while it is true OnTick moves the root and contacts are
 * ignored; once it is false the movement stops and contacts with enemies hurt.
 */
#include "battle/skills/Skill_03_Rocket.h"

#include "battle/enemies/EnemyController.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"

namespace lh {

void Skill_03_Rocket::Describe(ClassInfo<Skill_03_Rocket>& c) {
  c.Inherit<SkillController>();
  c.Field("speed", &Skill_03_Rocket::speed);
}

void Skill_03_Rocket::SetAttribute(Vec2 start, Vec2 end, float rocketDamage) {
  startPos = start;
  endPos = end;
  damage = rocketDamage;
  Root().SetLocalPosition(startPos);
}

void Skill_03_Rocket::OnBegin() {
  Entity& self = GetEntity();
  spriteRenderer = self.GetComponentInChildren<SpriteRenderer>(true);
  if (BoxCollider* box = self.GetComponent<BoxCollider>()) box->SetEnabled(false);
  Master::PlayAnimation(spriteRenderer.Get(), kFrames, 0, 3, 0.1f, true, nullptr, &self);
}

void Skill_03_Rocket::OnTick() {
  if (!isCanMove) return;
  Entity& root = Root();
  const Vec2 at = root.LocalPosition();
  const Vec2 toEnd = endPos - at;
  const float left = toEnd.Length();
  // The last step is cut to land exactly on the end: from 12 units away at speed 5 the rocket
  // moves 5, 5 and 2. The same test keeps a distance of zero out of the division.
  root.SetLocalPosition(left <= speed ? endPos : at + toEnd * (speed / left));
  if (Distance(root.LocalPosition(), endPos) < kArrival) Explode();
}

void Skill_03_Rocket::Explode() {
  // Cleared before the collider comes on, so no contact is turned away as if still falling; it
  // also keeps OnTick from exploding the rocket again.
  isCanMove = false;
  Entity& self = GetEntity();
  if (BoxCollider* box = self.GetComponent<BoxCollider>()) box->SetEnabled(true);
  PlaySound("snd_explosion", -1);
  ShakeAllCameras();
  Handle<Entity> root = &Root();
  // The collider stays on until the callback destroys the root, so the length of this animation is
  // also the time in which enemies can be hit.
  Master::PlayAnimation(spriteRenderer.Get(), kFrames, 5, 16, 0.01f, false,
                        [root] {
                          if (Entity* r = root.Get()) r->GetWorld().Destroy(*r);
                        },
                        &self);
}

void Skill_03_Rocket::CollisionController(Entity& other) {
  if (isCanMove || !other.CompareTag("Enemy")) return;
  if (EnemyController* enemy = other.GetComponent<EnemyController>()) enemy->TakeHit(HitSource::Skill("03"), damage, false);
}

}  // namespace lh
