#pragma once

namespace lh {

class ComponentRegistry;

/// Registers the components of the rating prompt and the feedback mail.
void RegisterRatingComponents(ComponentRegistry& registry);

}  // namespace lh
