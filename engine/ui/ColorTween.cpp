/*
 * Blends a widget's colour linearly, channel by channel with alpha included. Begin sets the end
 * colour before Restart, and Sample fetches the widget on each call and does nothing without one.
 */
#include "engine/ui/ColorTween.h"

#include "engine/ui/Widget.h"

namespace lh {

void ColorTween::Describe(ClassInfo<ColorTween>& c) {
  c.Inherit<WidgetTween>();
  c.Field("from", &ColorTween::from);
  c.Field("to", &ColorTween::to);
}

ColorTween& ColorTween::Begin(Entity& entity, float seconds, Color to) {
  ColorTween& tween = Prepare<ColorTween>(entity, seconds);
  tween.to = to;
  tween.Restart();
  return tween;
}

void ColorTween::FromCurrent() {
  // Without a widget, `from` keeps its last value.
  if (auto* w = GetEntity().GetComponent<Widget>()) from = w->color;
}

void ColorTween::Sample(float t) {
  auto* w = GetEntity().GetComponent<Widget>();
  if (!w) return;
  auto mix = [t](float a, float b) { return a + (b - a) * t; };
  w->color = {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

}  // namespace lh
