#pragma once

namespace lh {
class ComponentRegistry;

/// Component classes of the core services: registry, keep-alive markers, audio, touch, effects.
void RegisterCoreComponents(ComponentRegistry& registry);
/// Every component class of the game and the engine, in one place.
void RegisterGameComponents(ComponentRegistry& registry);
}  // namespace lh
