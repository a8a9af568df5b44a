#pragma once
// One collider crossed by a ray.

#include "engine/core/Math.h"

namespace lh {

class BoxCollider;
class Entity;

struct RaycastHit {
  BoxCollider* collider = nullptr;
  Entity* entity = nullptr;  ///< the collider's entity
  Vec2 point;                ///< where the ray enters the box (the origin when it starts inside), world units
  float distance = 0;        ///< from the origin along the ray, world units
};

}  // namespace lh
