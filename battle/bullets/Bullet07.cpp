/*
 * A projectile kind that steps by its own speed each frame and ends at its first "Zombie" contact.
 */
#include "battle/bullets/Bullet07.h"

#include <any>

#include "engine/core/Entity.h"
#include "engine/core/World.h"

namespace lh {

void Bullet07::Describe(ClassInfo<Bullet07>& c) {
  c.Inherit<BulletController>();
  c.Field("speed", &Bullet07::speed);
}

void Bullet07::OnTick() { MoveAlongX(speed * GetWorld().GetTime().DeltaTime()); }

void Bullet07::CollisionController(Entity& other) {
  // The destroyed test keeps a second contact from sending the damage again.
  if (!other.CompareTag("Zombie") || GetEntity().IsDestroyed()) return;
  other.SendMessage("GetHit", std::any(damage));
  PlayAnimation("Bullet_07_Broken");
  GetWorld().Destroy(GetEntity());
}

}  // namespace lh
