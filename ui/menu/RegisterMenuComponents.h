#pragma once

namespace lh {

class ComponentRegistry;

/// Registers the components of the title screen, the menu panels and the level map.
void RegisterMenuComponents(ComponentRegistry& registry);

}  // namespace lh
