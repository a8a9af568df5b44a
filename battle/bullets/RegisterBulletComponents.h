#pragma once
// Registers the projectile behaviours: the base class and its kinds.

namespace lh {

class ComponentRegistry;

void RegisterBulletComponents(ComponentRegistry& r);

}  // namespace lh
