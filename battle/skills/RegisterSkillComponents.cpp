/*
 * Binds each skill behaviour to the component name that templates ask for. The string is what has
 * to match, not the class name, so renaming a class must leave its string alone.
 */
#include "battle/skills/RegisterSkillComponents.h"

#include "battle/skills/Skill_01.h"
#include "battle/skills/Skill_02.h"
#include "battle/skills/Skill_03.h"
#include "battle/skills/Skill_03_Airplane.h"
#include "battle/skills/Skill_03_Rocket.h"
#include "battle/skills/SkillController.h"
#include "engine/core/ComponentRegistry.h"

namespace lh {

void RegisterSkillComponents(ComponentRegistry& r) {
  r.Add<SkillController>("SkillController");
  r.Add<Skill_01>("Skill_01");
  r.Add<Skill_02>("Skill_02");
  r.Add<Skill_03>("Skill_03");
  r.Add<Skill_03_Airplane>("Skill_03_Ariplane");  // the name the shipped templates use
  r.Add<Skill_03_Rocket>("Skill_03_Rocket");
}

}  // namespace lh
