#pragma once
// The component classes of engine/physics.

namespace lh {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace lh
