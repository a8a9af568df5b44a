#pragma once

namespace lh {

class ComponentRegistry;

/// Registers the components of the rewarded videos and the ad networks.
void RegisterAdsComponents(ComponentRegistry& registry);

}  // namespace lh
