/*
 * Binds the unit classes to the component names that templates use. Unit06 and Unit08 have no
 * headers of their own: both come from TwinShotUnit.h, which is why that header is included here.
 */
#include "battle/units/RegisterUnitComponents.h"

#include "battle/units/TwinShotUnit.h"
#include "battle/units/Unit01.h"
#include "battle/units/Unit02.h"
#include "battle/units/Unit03.h"
#include "battle/units/Unit04.h"
#include "battle/units/Unit05.h"
#include "battle/units/Unit07.h"
#include "battle/units/UnitController.h"
#include "engine/core/ComponentRegistry.h"

namespace lh {

void RegisterUnitComponents(ComponentRegistry& r) {
  r.Add<UnitController>("UnitController");
  r.Add<Unit01>("Unit01");
  r.Add<Unit02>("Unit02");
  r.Add<Unit03>("Unit03");
  r.Add<Unit04>("Unit04");
  r.Add<Unit05>("Unit05");
  r.Add<Unit06>("Unit06");
  r.Add<Unit07>("Unit07");
  r.Add<Unit08>("Unit08");
}

}  // namespace lh
