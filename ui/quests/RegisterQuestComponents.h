#pragma once

namespace lh {

class ComponentRegistry;

/// Registers the components of the quest panel.
void RegisterQuestComponents(ComponentRegistry& registry);

}  // namespace lh
