/*
 * Lets a rigid body join and leave the physics world and gathers the forces put on it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/DataError.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace lh {

void Rigidbody::Describe(ClassInfo<Rigidbody>& c) {
  c.Field("mass", &Rigidbody::mass);
  c.Field("gravityScale", &Rigidbody::gravityScale);
  c.Field("velocity", &Rigidbody::velocity);
}

void Rigidbody::Awake() {
  // Written as a negation so that a NaN mass is refused too; AddForce divides by the mass.
  if (!(mass > 0)) throw DataError("entity " + GetEntity().Name(), 0, "mass", "must be above 0");
  if (auto* physics = GetWorld().GetSystem<PhysicsWorld>()) physics->Add(*this);
}

void Rigidbody::OnDestroy() {
  if (physics_) physics_->Remove(*this);
}

void Rigidbody::AddForce(Vec2 force, ForceMode mode) {
  if (mode == ForceMode::Impulse) {
    velocity += force / mass;
  } else {
    force_ += force;
  }
}

}  // namespace lh
