/*
 * Freezes the enemies around the aimed point in a single step at release. EnemiesInReach asks the
 * physics world for overlapping colliders, and Set sends each enemy found the message before
 * destroying the skill's root. One size both scales the aiming circle and gives the reach; size
 * and time fall back to constants when there is no skill store.
 */
#include "battle/skills/Skill_02.h"

#include <algorithm>
#include <any>

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace lh {

namespace {
float Raridus() {
  const SkillDataController* skills = Master::SkillData.Get();
  return skills ? skills->skill_02_data.Raridus : SkillDataController::kFreezeRaridus;
}
}  // namespace

void Skill_02::OnBegin() {
  const float size = Raridus();
  GetEntity().SetLocalScale({size, size});
}

void Skill_02::OnChoosingPosition() { FollowFinger(); }

std::vector<Entity*> Skill_02::EnemiesInReach() const {
  std::vector<Entity*> enemies;
  const PhysicsWorld* physics = GetWorld().GetSystem<PhysicsWorld>();
  if (!physics) return enemies;
  // Every collider the circle meets, whatever its layer; the tag tells the enemies.
  for (BoxCollider* collider : physics->OverlapCircle(GetEntity().Position(), WorldRadius(Raridus()))) {
    Entity* e = &collider->GetEntity();
    // An enemy with two colliders in the circle is met twice; the search keeps it to one entry, so
    // it gets one message.
    if (e->CompareTag("Enemy") && std::find(enemies.begin(), enemies.end(), e) == enemies.end()) enemies.push_back(e);
  }
  return enemies;
}

bool Skill_02::Set() {
  const std::vector<Entity*> enemies = EnemiesInReach();
  CountQuest("04");
  const SkillDataController* skills = Master::SkillData.Get();
  const float freezeTime = skills ? skills->skill_02_data.FreezeTime : SkillDataController::kFreezeTime;
  // The time travels as a float inside std::any, so a receiver has to cast it back to exactly
  // float.
  for (Entity* enemy : enemies) enemy->SendMessage("GetFreeze", std::any(freezeTime));
  GetWorld().Destroy(Root());
  return true;
}

}  // namespace lh
