#include "ui/ending/RegisterEndingComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace lh {

void RegisterEndingComponents(ComponentRegistry& r) { (void)r; }

}  // namespace lh
