/*
 * Adds the unit card and the skill card to the component registry under their class names.
 */
#include "battle/cards/RegisterCardComponents.h"

#include "battle/cards/SkillSelect.h"
#include "battle/cards/UnitSelect.h"
#include "engine/core/ComponentRegistry.h"

namespace lh {

void RegisterCardComponents(ComponentRegistry& r) {
  r.Add<UnitSelect>("UnitSelect");
  r.Add<SkillSelect>("SkillSelect");
}

}  // namespace lh
