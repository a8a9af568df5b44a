#pragma once

namespace lh {

class ComponentRegistry;

/// Registers the components of the ending story.
void RegisterEndingComponents(ComponentRegistry& registry);

}  // namespace lh
