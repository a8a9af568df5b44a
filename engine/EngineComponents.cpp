#include "engine/core/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace lh {

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Add<SpriteRenderer>("SpriteRenderer");
}

}  // namespace lh
