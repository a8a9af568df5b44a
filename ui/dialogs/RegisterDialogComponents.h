#pragma once

namespace lh {

class ComponentRegistry;

/// Registers the components of the energy, reward and exit dialogs.
void RegisterDialogComponents(ComponentRegistry& registry);

}  // namespace lh
