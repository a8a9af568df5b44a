/*
 * Binds each data controller class to the name it is registered under. The strings equal the class
 * names, and renaming a class does not change its string.
 */
#include "data/RegisterDataComponents.h"

#include "data/EnemyDataController.h"
#include "data/LevelDataController.h"
#include "data/QuestDataController.h"
#include "data/SkillDataController.h"
#include "data/UnitDataController.h"
#include "engine/core/ComponentRegistry.h"

namespace lh {

void RegisterDataComponents(ComponentRegistry& r) {
  r.Add<LevelDataController>("LevelDataController");
  r.Add<EnemyDataController>("EnemyDataController");
  r.Add<UnitDataController>("UnitDataController");
  r.Add<SkillDataController>("SkillDataController");
  r.Add<QuestDataController>("QuestDataController");
}

}  // namespace lh
