#pragma once
// Lets the player drag a clipped panel's content: a press on any collider below it that moves
// further than the UI event system's drag threshold scrolls the panel instead of clicking. The
// panel's entity moves along `movement` and its clip offset the other way (see Panel), and a
// spring mover on it stops.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lh {

class Entity;

class DragScroll : public Component {
 public:
  enum class Movement { Horizontal = 0, Vertical = 1, Free = 2 };
  Movement movement = Movement::Horizontal;

  static void Describe(ClassInfo<DragScroll>& c);
  /// The nearest drag scroll on `entity` or its ancestors, or null.
  static DragScroll* Of(const Entity& entity);
  /// Scrolls by a pointer movement of `worldDelta` (world units).
  void Drag(Vec2 worldDelta);
};

}  // namespace lh
