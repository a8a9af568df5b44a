/*
 * Reaches the world through the owning entity, so GetWorld needs an attached component, while
 * SetEnabled before that only stores the flag.
 */
#include "engine/core/Component.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"

namespace lh {

World& Component::GetWorld() const { return entity_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (IsAlive() && entity_) entity_->GetWorld().OnComponentEnabledChanged(*this);
}

}  // namespace lh
