#pragma once

namespace lh {

class ComponentRegistry;

/// Registers the components of the unit, skill and library panels of the menu.
void RegisterPanelComponents(ComponentRegistry& registry);

}  // namespace lh
