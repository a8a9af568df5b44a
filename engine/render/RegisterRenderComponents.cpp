/*
 * Ties the names "Camera" and "TextRenderer" to their component types in the registry it is given.
 */
#include "engine/render/RegisterRenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"

namespace lh {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Add<Camera>("Camera");
  registry.Add<TextRenderer>("TextRenderer");
}

}  // namespace lh
