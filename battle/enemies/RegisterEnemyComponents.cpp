/*
 * Ties the shared enemy controller and its numbered variants to text names in the component
 * registry, so that a template can name its behaviour as a string.
 */
#include "battle/enemies/RegisterEnemyComponents.h"

#include "battle/enemies/Enemy01.h"
#include "battle/enemies/Enemy02.h"
#include "battle/enemies/Enemy03.h"
#include "battle/enemies/Enemy04.h"
#include "battle/enemies/Enemy05.h"
#include "battle/enemies/Enemy06.h"
#include "battle/enemies/Enemy07.h"
#include "battle/enemies/Enemy08.h"
#include "battle/enemies/Enemy09.h"
#include "battle/enemies/EnemyController.h"
#include "engine/core/ComponentRegistry.h"

namespace lh {

// Each string must match the name templates use, so renaming a class here leaves its string as it
// is.
void RegisterEnemyComponents(ComponentRegistry& r) {
  r.Add<EnemyController>("EnemyController");
  r.Add<Enemy01>("Enemy01");
  r.Add<Enemy02>("Enemy02");
  r.Add<Enemy03>("Enemy03");
  r.Add<Enemy04>("Enemy04");
  r.Add<Enemy05>("Enemy05");
  r.Add<Enemy06>("Enemy06");
  r.Add<Enemy07>("Enemy07");
  r.Add<Enemy08>("Enemy08");
  r.Add<Enemy09>("Enemy09");
}

}  // namespace lh
