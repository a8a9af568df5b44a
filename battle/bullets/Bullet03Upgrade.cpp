/*
 * Deals a beam's damage in one delayed ray cast instead of through contacts, weakening it from one
 * enemy to the next.
 */
#include "battle/bullets/Bullet03Upgrade.h"

#include "battle/enemies/EnemyController.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace lh {

void Bullet03Upgrade::Describe(ClassInfo<Bullet03Upgrade>& c) {
  c.Inherit<BulletController>();
  c.Field("decreasePercentDamageAfterEnemy", &Bullet03Upgrade::decreasePercentDamageAfterEnemy);
}

void Bullet03Upgrade::OnBegin() {
  Master::WaitAndDo(kDelay, [this] { Pierce(); }, &GetEntity(), false);
}

int Bullet03Upgrade::Pierce() {
  const PhysicsWorld* physics = GetWorld().GetSystem<PhysicsWorld>();
  if (!physics) return 0;
  int hits = 0;
  float dealt = damage;
  for (const RaycastHit& hit : physics->RaycastAll(GetEntity().Position(), {1, 0}, kLength)) {
    if (!hit.entity || !hit.entity->CompareTag("Enemy")) continue;
    EnemyController* enemy = hit.entity->GetComponent<EnemyController>();
    if (!enemy) continue;
    // Entities skipped above do not count as hits, so they do not weaken the beam. With damage 200
    // and a drop of 50, three enemies take 200, 100 and 50.
    if (hits > 0) dealt = dealt * (100 - decreasePercentDamageAfterEnemy) / 100;
    enemy->TakeHit(HitSource::Unit(unitID), dealt, isCrit);
    ++hits;
  }
  return hits;
}

}  // namespace lh
