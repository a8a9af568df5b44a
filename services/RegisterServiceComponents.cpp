/*
 * Passes one component registry through the ads, promotion, cloud and rating registration
 * functions in turn, so a single call covers all four service groups.
 */
#include "services/RegisterServiceComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "services/ads/RegisterAdsComponents.h"
#include "services/cloud/RegisterCloudComponents.h"
#include "services/promotion/RegisterPromotionComponents.h"
#include "services/rating/RegisterRatingComponents.h"

namespace lh {

void RegisterServiceComponents(ComponentRegistry& r) {
  RegisterAdsComponents(r);
  RegisterPromotionComponents(r);
  RegisterCloudComponents(r);
  RegisterRatingComponents(r);
}

}  // namespace lh
