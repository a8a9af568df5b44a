#pragma once

namespace lh {
class ComponentRegistry;

/// Component classes of the game data: the five table stores.
void RegisterDataComponents(ComponentRegistry& registry);
}  // namespace lh
