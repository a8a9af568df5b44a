#pragma once
// Registers the battle's component classes: flow, lanes, spawner, coins, scenery, background, and
// the enemies.

namespace lh {

class ComponentRegistry;

void RegisterBattleComponents(ComponentRegistry& r);

}  // namespace lh
