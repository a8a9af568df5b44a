/*
 * Applies a linear fade to the panel or widget of an entity. Begin sets `to` before it calls
 * Restart, and Sample looks the panel or widget up again on each call, doing nothing when there is
 * none.
 */
#include "engine/ui/AlphaTween.h"

#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace lh {
namespace {
IAlphaTarget* TargetOf(const Entity& e) {
  if (auto* panel = e.GetComponent<Panel>()) return panel;
  return e.GetComponent<Widget>();
}
}  // namespace

void AlphaTween::Describe(ClassInfo<AlphaTween>& c) {
  c.Inherit<WidgetTween>();
  c.Field("from", &AlphaTween::from);
  c.Field("to", &AlphaTween::to);
}

AlphaTween& AlphaTween::Begin(Entity& entity, float seconds, float to) {
  AlphaTween& tween = Prepare<AlphaTween>(entity, seconds);
  tween.to = to;
  tween.Restart();
  return tween;
}

float AlphaTween::Current() const {
  const IAlphaTarget* target = TargetOf(GetEntity());
  return target ? target->GetAlpha() : 1.0f;
}

void AlphaTween::Sample(float t) {
  // With from 1 and to 0.2, t = 0.5 gives 0.6.
  if (IAlphaTarget* target = TargetOf(GetEntity())) target->SetAlpha(from + (to - from) * t);
}

}  // namespace lh
