#pragma once

namespace lh {
class ComponentRegistry;

/// Component classes of the player's progress: stats, energy, rewards, tutorials.
void RegisterProgressComponents(ComponentRegistry& registry);
}  // namespace lh
