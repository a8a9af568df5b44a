#pragma once
// The airstrike's target zone: it follows the finger while aimed, its width scaled by the skill's
// range. On release it calls in the airplane, which crosses the screen at the chosen height and
// drops rockets while it is over the zone; the zone stays, invisible, until the airplane has left.
//
// The zone's descendants "FirstDropRocketPoint" and "EndDropRocketPoint" mark where the drops begin
// and end.

#include <array>

#include "battle/skills/SkillController.h"

namespace lh {

class Template;

class Skill_03 : public SkillController {
 public:
  /// Where the drops begin and end.
  std::array<Handle<Entity>, 2> dropRocketPoints;
  /// The airplane's template, "Skills/Skill_03_Airplane".
  const Template* pf_airplane = nullptr;

  static void Describe(ClassInfo<Skill_03>& c) { c.Inherit<SkillController>(); }

  void OnBegin() override;
  void OnChoosingPosition() override;
  bool Set() override;
};

}  // namespace lh
