/*
 * A projectile kind that adds its own speed to the base movement and damages entities tagged
 * "Zombie" by message.
 */
#include "battle/bullets/Bullet01.h"

#include <any>

#include "engine/core/Entity.h"
#include "engine/core/World.h"

namespace lh {

void Bullet01::Describe(ClassInfo<Bullet01>& c) {
  c.Inherit<BulletController>();
  c.Field("speed", &Bullet01::speed);
}

void Bullet01::OnTick() { MoveAlongX(speed * GetWorld().GetTime().DeltaTime()); }

void Bullet01::CollisionController(Entity& other) {
  // Once the bullet is destroyed, further contacts send no damage.
  if (!other.CompareTag("Zombie") || GetEntity().IsDestroyed()) return;
  other.SendMessage("GetHit", std::any(damage));
  PlayAnimation("Bullet_01_Broken");
  GetWorld().Destroy(GetEntity());
}

}  // namespace lh
