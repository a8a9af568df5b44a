/*
 * Reads the option once, in Awake, and changes the entity in place, so switching the option later
 * does not affect entities already awake.
 */
#include "core/ClearHighlight.h"

#include "core/PlayerOptions.h"
#include "engine/core/Entity.h"
#include "engine/ui/Widget.h"

namespace lh {

void ClearHighlight::Describe(ClassInfo<ClearHighlight>& c) {
  c.Field("tint", &ClearHighlight::tint);
  c.Field("scale", &ClearHighlight::scale);
}

void ClearHighlight::Awake() {
  if (!PlayerOptions::Switch(GetWorld(), PlayerOptions::kClearHighlightsKey)) return;
  Entity& e = GetEntity();
  // An entity without a widget skips the tint but is still scaled.
  if (auto* widget = e.GetComponent<Widget>()) {
    const Color c = widget->color;
    widget->SetColor({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
  }
  const Vec2 s = e.LocalScale();
  e.SetLocalScale({s.x * scale.x, s.y * scale.y});
}

}  // namespace lh
