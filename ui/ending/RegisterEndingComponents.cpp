/*
 * Makes EndingController known to the component registry under its own class name.
 */
#include "ui/ending/RegisterEndingComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/ending/EndingController.h"

namespace lh {

void RegisterEndingComponents(ComponentRegistry& r) { r.Add<EndingController>("EndingController"); }

}  // namespace lh
