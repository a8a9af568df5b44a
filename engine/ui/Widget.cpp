/*
 * Works out a widget's rectangle, tint, draw order and clipping from its own fields and the panel
 * above it. The panel is asked for on each call and may be null: the widget then sorts at panel
 * depth 0, keeps its own alpha and is not clipped.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Panel.h"

namespace lh {

void Widget::Describe(ClassInfo<Widget>& c) {
  c.Field("size", &Widget::size);
  c.Field("pivot", &Widget::pivot);
  c.Field("color", &Widget::color);
  c.Field("depth", &Widget::depth);
  c.Field("fitCollider", &Widget::fitCollider);
}

void Widget::Awake() {
  if (fitCollider) FitCollider();
}

// Assigning `size` directly leaves the collider as it was; this setter refits it.
void Widget::SetSize(Vec2 s) {
  size = s;
  if (fitCollider) FitCollider();
}

Rect Widget::LocalRect() const {
  // The first pair is the centre: size 100 by 40 with pivot (0, 0) gives (50, 20). A negative size
  // flips the rectangle across the pivot while its extent stays positive.
  return {{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y}, {std::abs(size.x), std::abs(size.y)}};
}

Rect Widget::WorldBounds() const {
  const Affine2 m = GetEntity().WorldMatrix();
  const Rect r = LocalRect();
  // Rotation can make any corner the outermost: a 100 by 100 widget turned 45 degrees has bounds
  // about 141 wide.
  const Vec2 corners[4] = {m.Apply({r.MinX(), r.MinY()}), m.Apply({r.MaxX(), r.MinY()}),
                           m.Apply({r.MinX(), r.MaxY()}), m.Apply({r.MaxX(), r.MaxY()})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& p : corners) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {(lo + hi) / 2, hi - lo};
}

Panel* Widget::GetPanel() const { return Panel::Of(GetEntity()); }

float Widget::FinalAlpha() const {
  const Panel* panel = GetPanel();
  return color.a * (panel ? panel->FinalAlpha() : 1.0f);
}

Color Widget::DrawColor() const { return {color.r, color.g, color.b, FinalAlpha()}; }

SortKey Widget::Key() const {
  const Panel* panel = GetPanel();
  return {panel ? panel->depth : 0, depth};
}

std::optional<Rect> Widget::Clip() const {
  const Panel* panel = GetPanel();
  return panel ? panel->WorldClip() : std::nullopt;
}

bool Widget::ShowsAt(Vec2 worldPoint) const {
  const auto clip = Clip();
  return !clip || clip->Contains(worldPoint);
}

void Widget::FitCollider() {
  auto* collider = GetEntity().GetComponent<BoxCollider>();
  if (!collider) return;
  const Rect r = LocalRect();
  collider->SetSize(r.size);
  collider->SetOffset(r.center);
}

}  // namespace lh
