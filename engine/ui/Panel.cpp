/*
 * Works out what a panel's place in the entity tree does to its alpha and clip. Of climbs from an
 * entity to the nearest panel, ParentPanel steps from panel to panel, and FinalAlpha and WorldClip
 * fold values along that chain. Nothing is cached, so a moved entity or a changed alpha counts at
 * the next call.
 */
#include "engine/ui/Panel.h"

#include <algorithm>

#include "engine/core/Entity.h"

namespace lh {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.MinX(), b.MinX());
  const float x1 = std::min(a.MaxX(), b.MaxX());
  const float y0 = std::max(a.MinY(), b.MinY());
  const float y1 = std::min(a.MaxY(), b.MaxY());
  // Spans 0..10 and 20..30 give x0 = 20 and x1 = 10: the result has no size, is centred at 15, and
  // stays empty however often it is cut again.
  if (x1 <= x0 || y1 <= y0) return {{(x0 + x1) / 2, (y0 + y1) / 2}, {0, 0}};
  return {{(x0 + x1) / 2, (y0 + y1) / 2}, {x1 - x0, y1 - y0}};
}

}  // namespace

void Panel::Describe(ClassInfo<Panel>& c) {
  c.Field("depth", &Panel::depth);
  c.Field("alpha", &Panel::alpha);
  c.Field("clipping", &Panel::clipping);
  c.Field("clipCenter", &Panel::clipCenter);
  c.Field("clipSize", &Panel::clipSize);
  c.Field("clipOffset", &Panel::clipOffset);
}

Panel* Panel::Of(const Entity& entity) {
  for (const Entity* e = &entity; e; e = e->Parent()) {
    if (auto* panel = e->GetComponent<Panel>()) return panel;
  }
  return nullptr;
}

Panel* Panel::ParentPanel() const {
  const Entity* parent = GetEntity().Parent();
  return parent ? Of(*parent) : nullptr;
}

float Panel::FinalAlpha() const {
  float a = alpha;
  for (const Panel* p = ParentPanel(); p; p = p->ParentPanel()) a *= p->alpha;
  return a;
}

Rect Panel::OwnWorldClip() const {
  const Affine2 m = GetEntity().WorldMatrix();
  const Vec2 centre = clipCenter + clipOffset;
  const Vec2 half = clipSize / 2;
  const Vec2 a = m.Apply(centre - half);
  const Vec2 b = m.Apply(centre + half);
  // A negative scale swaps the corners; sorting them keeps the size from going negative.
  const Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
  const Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  return {(lo + hi) / 2, hi - lo};
}

std::optional<Rect> Panel::WorldClip() const {
  std::optional<Rect> clip;
  for (const Panel* p = this; p; p = p->ParentPanel()) {
    if (!p->clipping) continue;
    const Rect own = p->OwnWorldClip();
    clip = clip ? Intersect(*clip, own) : own;
  }
  return clip;
}

}  // namespace lh
