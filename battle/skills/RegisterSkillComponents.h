#pragma once
// Registers the skill behaviours: the base class, the three skills and the airstrike's parts.

namespace lh {

class ComponentRegistry;

void RegisterSkillComponents(ComponentRegistry& r);

}  // namespace lh
