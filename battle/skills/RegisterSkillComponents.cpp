#include "battle/skills/RegisterSkillComponents.h"

#include "battle/skills/Skill_01.h"
#include "battle/skills/Skill_02.h"
#include "battle/skills/Skill_03.h"
#include "battle/skills/Skill_03_Ariplane.h"
#include "battle/skills/Skill_03_Rocket.h"
#include "battle/skills/SkillController.h"
#include "engine/core/ComponentRegistry.h"

namespace lh {

void RegisterSkillComponents(ComponentRegistry& r) {
  r.Add<SkillController>("SkillController");
  r.Add<Skill_01>("Skill_01");
  r.Add<Skill_02>("Skill_02");
  r.Add<Skill_03>("Skill_03");
  r.Add<Skill_03_Ariplane>("Skill_03_Ariplane");
  r.Add<Skill_03_Rocket>("Skill_03_Rocket");
}

}  // namespace lh
