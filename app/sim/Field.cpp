/*
 * Gathers the live enemies, units and coins in one pass over the lane lists and the HUD root's
 * children, as borrowed pointers that fit the moment they were taken and no longer.
 */
#include "app/sim/Field.h"

#include "battle/GoldDrop.h"
#include "battle/LaneController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/units/UnitController.h"
#include "core/Master.h"
#include "engine/core/Entity.h"
#include "ui/UIControllerGameplay.h"

namespace lh::sim {

Field Field::Look() {
  Field field;
  const LaneController* lanes = Master::Lane.Get();
  if (!lanes) return field;
  // Lanes count from 1 up to and including LaneCount, and an enemy whose CurrentLane is 0 or less
  // is left out below.
  for (int lane = 1; lane <= lanes->LaneCount(); ++lane) {
    for (Entity* e : lanes->GetCharactersInLaneByTag(lane, "Enemy")) {
      EnemyController* enemy = e->GetComponent<EnemyController>();
      if (enemy && !e->IsDestroyed() && !enemy->stopAllAction && !enemy->action.Dead && enemy->status.CurrentLane > 0)
        field.enemies.push_back(enemy);
    }
    for (Entity* e : lanes->GetCharactersInLaneByTag(lane, "Unit")) {
      UnitController* unit = e->GetComponent<UnitController>();
      if (unit && !e->IsDestroyed() && unit->status.IsActive && !unit->action.Dead) field.units.push_back(unit);
    }
  }
  const UIControllerGameplay* hud = Master::UIGameplay.Get();
  // Without a HUD or a root the coins stay empty, while enemies and units are still returned.
  if (const Entity* root = hud ? hud->uiRoot.Get() : nullptr) {
    for (const auto& child : root->Children())
      if (GoldDrop* coin = child->GetComponent<GoldDrop>(); coin && !child->IsDestroyed()) field.coins.push_back(coin);
  }
  return field;
}

}  // namespace lh::sim
