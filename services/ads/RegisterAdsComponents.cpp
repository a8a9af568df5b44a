#include "services/ads/RegisterAdsComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace lh {

void RegisterAdsComponents(ComponentRegistry& r) { (void)r; }

}  // namespace lh
