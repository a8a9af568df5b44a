#pragma once

namespace lh {

class ComponentRegistry;

/// Registers the components of the cloud account and the remote settings.
void RegisterCloudComponents(ComponentRegistry& registry);

}  // namespace lh
