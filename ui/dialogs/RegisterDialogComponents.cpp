#include "ui/dialogs/RegisterDialogComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace lh {

void RegisterDialogComponents(ComponentRegistry& r) { (void)r; }

}  // namespace lh
