#pragma once

namespace lh {

class ComponentRegistry;

/// Registers the components of the online services: ads, promotion, cloud account, rating.
void RegisterServiceComponents(ComponentRegistry& registry);

}  // namespace lh
