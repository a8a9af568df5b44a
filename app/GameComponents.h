#pragma once
// The composition root: every subsystem's component classes registered in one place.

namespace lh {
class ComponentRegistry;

/// Every component class of the game and the engine.
void RegisterGameComponents(ComponentRegistry& registry);
}  // namespace lh
