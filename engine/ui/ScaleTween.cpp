/*
 * Describes the two end scales and starts the tween from code: `to` is set before Restart sets it
 * going.
 */
#include "engine/ui/ScaleTween.h"

namespace lh {

void ScaleTween::Describe(ClassInfo<ScaleTween>& c) {
  c.Inherit<WidgetTween>();
  c.Field("from", &ScaleTween::from);
  c.Field("to", &ScaleTween::to);
}

ScaleTween& ScaleTween::Begin(Entity& entity, float seconds, Vec2 to) {
  ScaleTween& tween = Prepare<ScaleTween>(entity, seconds);
  tween.to = to;
  tween.Restart();
  return tween;
}

}  // namespace lh
