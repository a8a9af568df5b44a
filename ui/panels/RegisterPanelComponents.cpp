#include "ui/panels/RegisterPanelComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace lh {

void RegisterPanelComponents(ComponentRegistry& r) { (void)r; }

}  // namespace lh
