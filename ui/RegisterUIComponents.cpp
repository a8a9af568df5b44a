#include "ui/RegisterUIComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/UIController.h"

namespace lh {

void RegisterUIComponents(ComponentRegistry& r) { r.Add<UIController>("UIController"); }

}  // namespace lh
