/*
 * Moves an entity along a straight line between two points, in the space that `worldSpace` picks
 * for both reading and writing.
 */
#include "engine/ui/PositionTween.h"

namespace lh {

void PositionTween::Describe(ClassInfo<PositionTween>& c) {
  c.Inherit<WidgetTween>();
  c.Field("from", &PositionTween::from);
  c.Field("to", &PositionTween::to);
  c.Field("worldSpace", &PositionTween::worldSpace);
}

PositionTween& PositionTween::Begin(Entity& entity, float seconds, Vec2 to, bool worldSpace) {
  PositionTween& tween = Prepare<PositionTween>(entity, seconds);
  tween.worldSpace = worldSpace;
  // `worldSpace` must be set before this, since it decides which position FromCurrent takes as the
  // start.
  tween.FromCurrent();
  tween.to = to;
  tween.Restart();
  return tween;
}

void PositionTween::FromCurrent() { from = worldSpace ? GetEntity().Position() : GetEntity().LocalPosition(); }

void PositionTween::Sample(float t) {
  // From 100 to 300, t = 0.25 gives 150.
  const Vec2 p = from + (to - from) * t;
  if (worldSpace) {
    GetEntity().SetPosition(p);
  } else {
    GetEntity().SetLocalPosition(p);
  }
}

}  // namespace lh
