#pragma once

namespace lh {

class ComponentRegistry;

/// Registers the components of push messages, toasts and the promotion of other games.
void RegisterPromotionComponents(ComponentRegistry& registry);

}  // namespace lh
