#pragma once

namespace lh {
class ComponentRegistry;

/// Component classes of the core services: registry, keep-alive markers, audio, touch, effects.
void RegisterCoreComponents(ComponentRegistry& registry);
}  // namespace lh
