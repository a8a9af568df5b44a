/*
 * Enters the collider and the rigid body in the component registry, each under its own class name.
 */
#include "engine/physics/RegisterPhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace lh {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Add<BoxCollider>("BoxCollider");
  registry.Add<Rigidbody>("Rigidbody");
}

}  // namespace lh
