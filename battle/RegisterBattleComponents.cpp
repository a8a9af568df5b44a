/*
 * Fills a component registry with the battle's classes, pairing a type with a string name in each
 * Add call. The general controllers and objects are added directly, while enemies, units, bullets,
 * skills and cards come from functions of their own folders. Those receive the same registry, so a
 * new kind belongs in its folder's function.
 */
#include "battle/RegisterBattleComponents.h"

#include "battle/BackgroundController.h"
#include "battle/BattleSpeed.h"
#include "battle/GameplayController.h"
#include "battle/GoldDrop.h"
#include "battle/LaneController.h"
#include "battle/LevelController.h"
#include "battle/MoveObject.h"
#include "battle/bullets/RegisterBulletComponents.h"
#include "battle/cards/RegisterCardComponents.h"
#include "battle/enemies/RegisterEnemyComponents.h"
#include "battle/skills/RegisterSkillComponents.h"
#include "battle/units/RegisterUnitComponents.h"
#include "engine/core/ComponentRegistry.h"

namespace lh {

void RegisterBattleComponents(ComponentRegistry& r) {
  r.Add<GameplayController>("GameplayController");
  r.Add<LaneController>("LaneController");
  r.Add<LevelController>("LevelController");
  r.Add<GoldDrop>("GoldDrop");
  r.Add<MoveObject>("MoveObject");
  r.Add<BackgroundController>("BackgroundController");
  r.Add<BattleSpeed>("BattleSpeed");
  RegisterEnemyComponents(r);
  RegisterUnitComponents(r);
  RegisterBulletComponents(r);
  RegisterSkillComponents(r);
  RegisterCardComponents(r);
}

}  // namespace lh
