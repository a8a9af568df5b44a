/*
 * Writes the carrier's damage into its live child projectiles at its start, marked `isChild` or
 * not.
 */
#include "battle/bullets/Bullet04.h"

#include "engine/core/Entity.h"

namespace lh {

void Bullet04::OnBegin() {
  for (const auto& child : GetEntity().Children()) {
    if (child->IsDestroyed()) continue;
    if (BulletController* shot = child->GetComponent<BulletController>()) shot->damage = damage;
  }
}

}  // namespace lh
