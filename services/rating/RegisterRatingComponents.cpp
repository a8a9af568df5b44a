/*
 * Adds the rating popup and the feedback mail handler to the component registry under their string
 * names.
 */
#include "services/rating/RegisterRatingComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "services/rating/MailHandler.h"
#include "services/rating/RateManager.h"

namespace lh {

void RegisterRatingComponents(ComponentRegistry& r) {
  r.Add<RateManager>("RateManager");
  r.Add<MailHandler>("MailHandler");
}

}  // namespace lh
