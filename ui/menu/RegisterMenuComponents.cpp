#include "ui/menu/RegisterMenuComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace lh {

void RegisterMenuComponents(ComponentRegistry& r) { (void)r; }

}  // namespace lh
