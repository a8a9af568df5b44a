#include "services/promotion/RegisterPromotionComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace lh {

void RegisterPromotionComponents(ComponentRegistry& r) { (void)r; }

}  // namespace lh
