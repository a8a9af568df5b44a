#include "services/rating/RegisterRatingComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace lh {

void RegisterRatingComponents(ComponentRegistry& r) { (void)r; }

}  // namespace lh
