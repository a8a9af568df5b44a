/*
 * Finds or makes a world's registry and tracks the latest one built.
 */
#include "core/GameRegistry.h"

#include "engine/core/World.h"

namespace lh {

GameRegistry& GameRegistry::Of(World& world) {
  if (GameRegistry* registry = world.GetSystem<GameRegistry>()) return *registry;
  return world.AddSystem<GameRegistry>();
}

GameRegistry::GameRegistry() { live_ = this; }

GameRegistry::~GameRegistry() {
  // A registry built later may hold `live_` by now and must keep it.
  if (live_ == this) live_ = nullptr;
}

GameRegistry* GameRegistry::Current() {
  if (!World::HasCurrent()) return nullptr;
  return live_ ? live_ : &Of(World::Current());
}

}  // namespace lh
