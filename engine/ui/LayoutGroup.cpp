/*
 * Picks and orders the children that a subclass's Reposition places, and runs it at Start and
 * again whenever `repositionNow` is set.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Entity.h"

namespace lh {

void LayoutGroup::Describe(ClassInfo<LayoutGroup>& c) {
  c.Field("hideInactive", &LayoutGroup::hideInactive);
  c.Field("sortByName", &LayoutGroup::sortByName);
}

void LayoutGroup::Start() { Reposition(); }

void LayoutGroup::Update() {
  if (!repositionNow) return;
  // Cleared before the call, so a request raised while Reposition runs is kept for the next
  // update.
  repositionNow = false;
  Reposition();
}

std::vector<Entity*> LayoutGroup::Cells() const {
  std::vector<Entity*> cells;
  for (const auto& child : GetEntity().Children()) {
    if (child->IsDestroyed() || (hideInactive && !child->ActiveSelf())) continue;
    cells.push_back(child.get());
  }
  if (sortByName) {
    // The stable sort keeps children of equal name in child order.
    std::stable_sort(cells.begin(), cells.end(), [](const Entity* a, const Entity* b) { return a->Name() < b->Name(); });
  }
  return cells;
}

}  // namespace lh
