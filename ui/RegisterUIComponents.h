#pragma once

namespace lh {
class ComponentRegistry;

/// Component classes of the screens: UI controllers, dialogs, panels, HUD.
void RegisterUIComponents(ComponentRegistry& registry);
}  // namespace lh
