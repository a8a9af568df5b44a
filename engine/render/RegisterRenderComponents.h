#pragma once
// Adds the render module's components (cameras, text renderers) to the registry; the sprite renderer
// is registered with the engine's first components.

namespace lh {
class ComponentRegistry;
void RegisterRenderComponents(ComponentRegistry& registry);
}  // namespace lh
