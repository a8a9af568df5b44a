#include "services/cloud/RegisterCloudComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace lh {

void RegisterCloudComponents(ComponentRegistry& r) { (void)r; }

}  // namespace lh
