/*
 * Registers SpriteRenderer by name, then passes the same registry through the render, audio,
 * physics, animation and UI registration functions in turn, so one call covers all of these
 * groups.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/anim/RegisterAnimComponents.h"
#include "engine/ui/RegisterUiComponents.h"

namespace lh {

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Add<SpriteRenderer>("SpriteRenderer");
  RegisterRenderComponents(registry);
  RegisterAudioComponents(registry);
  RegisterPhysicsComponents(registry);
  RegisterAnimComponents(registry);
  RegisterUiComponents(registry);
}

}  // namespace lh
