/*
 * Finds the scroll area an entity lies in and moves it by a pointer step, limited to its axis.
 */
#include "engine/ui/DragScroll.h"

#include "engine/core/Entity.h"
#include "engine/ui/SpringMover.h"

namespace lh {

void DragScroll::Describe(ClassInfo<DragScroll>& c) { c.Field("movement", &DragScroll::movement); }

DragScroll* DragScroll::Of(const Entity& entity) {
  for (const Entity* e = &entity; e; e = e->Parent()) {
    if (auto* scroll = e->GetComponent<DragScroll>(); scroll && scroll->Enabled()) return scroll;
  }
  return nullptr;
}

void DragScroll::Drag(Vec2 worldDelta) {
  Entity& e = GetEntity();
  // Converted before an axis is dropped, so the limit follows the parent's axes. Under a parent
  // scaled by 0.5, 10 world units become 20 local ones.
  Vec2 delta = e.Parent() ? e.Parent()->WorldMatrix().Inverse().ApplyVector(worldDelta) : worldDelta;
  if (movement == Movement::Horizontal) delta.y = 0;
  if (movement == Movement::Vertical) delta.x = 0;
  if (auto* spring = e.GetComponent<SpringMover>()) spring->SetEnabled(false);
  SpringMover::Shift(e, delta);
}

}  // namespace lh
