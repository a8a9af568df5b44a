#pragma once
// Registers the unit behaviours: the base class and the eight kinds.

namespace lh {

class ComponentRegistry;

void RegisterUnitComponents(ComponentRegistry& r);

}  // namespace lh
