/*
 * Adds the Animator class to the given component registry under the name "Animator".
 */
#include "engine/anim/RegisterAnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"

namespace lh {

void RegisterAnimComponents(ComponentRegistry& registry) { registry.Add<Animator>("Animator"); }

}  // namespace lh
