#pragma once
// Registers the enemy behaviours: the base class and the nine kinds.

namespace lh {

class ComponentRegistry;

void RegisterEnemyComponents(ComponentRegistry& r);

}  // namespace lh
