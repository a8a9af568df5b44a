#pragma once

namespace lh {
class ComponentRegistry;

/// Component classes of the core services: registry, keep-alive markers, audio, touch, effects and
/// the general mover.
void RegisterCoreComponents(ComponentRegistry& registry);
}  // namespace lh
