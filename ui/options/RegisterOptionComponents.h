#pragma once

namespace lh {

class ComponentRegistry;

/// Registers the components of the settings dialog, the desktop keys and the keys' help.
void RegisterOptionComponents(ComponentRegistry& registry);

}  // namespace lh
