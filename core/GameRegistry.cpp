#include "core/GameRegistry.h"

#include "engine/core/World.h"

namespace lh {

GameRegistry& GameRegistry::Of(World& world) {
  if (GameRegistry* registry = world.GetSystem<GameRegistry>()) return *registry;
  return world.AddSystem<GameRegistry>();
}

GameRegistry* GameRegistry::Current() { return World::HasCurrent() ? &Of(World::Current()) : nullptr; }

}  // namespace lh
