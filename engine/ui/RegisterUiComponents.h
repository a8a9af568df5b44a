#pragma once

namespace lh {
class ComponentRegistry;

/// The UI toolkit's component classes: widgets, panels, layout, buttons, tweens, particles.
void RegisterUiComponents(ComponentRegistry& registry);
}  // namespace lh
