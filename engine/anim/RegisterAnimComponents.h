#pragma once
// The component classes of engine/anim.

namespace lh {

class ComponentRegistry;

void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace lh
