/*
 * Registers the cloud account component and the picture loader, each under its class name as text.
 */
#include "services/cloud/RegisterCloudComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "services/cloud/CloudDataManager.h"
#include "services/cloud/LoadImageData.h"

namespace lh {

void RegisterCloudComponents(ComponentRegistry& r) {
  r.Add<CloudDataManager>("CloudDataManager");
  r.Add<LoadImageData>("LoadImageData");
}

}  // namespace lh
