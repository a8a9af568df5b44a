#pragma once
// Registers the cards of the battle's card bar: unit cards and skill cards.

namespace lh {

class ComponentRegistry;

void RegisterCardComponents(ComponentRegistry& r);

}  // namespace lh
