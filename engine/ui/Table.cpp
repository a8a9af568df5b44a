/*
 * Lays out a grid in two passes. Reposition first measures every cell with ContentBox and keeps
 * the widest box per column and the highest per row, then walks the cells again and moves each
 * into its slot. Only positions are written, and the boxes do not depend on them, so running it
 * again on unchanged content gives the same layout.
 */
#include "engine/ui/Table.h"

#include <algorithm>
#include <optional>

#include "engine/core/Entity.h"
#include "engine/ui/Widget.h"

namespace lh {

void Table::Describe(ClassInfo<Table>& c) {
  c.Inherit<LayoutGroup>();
  c.Field("columns", &Table::columns);
  c.Field("padding", &Table::padding);
}

Rect Table::ContentBox(const Entity& child) const {
  std::vector<Widget*> widgets;
  child.GetComponentsInChildren<Widget>(widgets, true);
  const Affine2 toTable = GetEntity().WorldMatrix().Inverse();
  std::optional<Vec2> lo, hi;
  for (const Widget* w : widgets) {
    if (w->GetEntity().IsDestroyed() || (hideInactive && !w->GetEntity().ActiveSelf())) continue;
    const Affine2 m = toTable * w->GetEntity().WorldMatrix();
    const Rect r = w->LocalRect();
    for (Vec2 corner : {Vec2{r.MinX(), r.MinY()}, Vec2{r.MaxX(), r.MaxY()}, Vec2{r.MinX(), r.MaxY()}, Vec2{r.MaxX(), r.MinY()}}) {
      // Taking off the child's position keeps the box independent of where an earlier layout put
      // it. All four corners are needed because a rotated or mirrored widget can have its extremes
      // at any of them.
      const Vec2 p = m.Apply(corner) - child.LocalPosition();
      lo = lo ? Vec2{std::min(lo->x, p.x), std::min(lo->y, p.y)} : p;
      hi = hi ? Vec2{std::max(hi->x, p.x), std::max(hi->y, p.y)} : p;
    }
  }
  if (!lo) return {};
  return {(*lo + *hi) / 2, *hi - *lo};
}

void Table::Reposition() {
  const std::vector<Entity*> cells = Cells();
  const int count = static_cast<int>(cells.size());
  if (count == 0) return;
  const int perRow = columns > 0 ? std::min(columns, count) : count;
  // Rounds up: 7 cells with 3 to a row give (7 + 2) / 3 = 3 rows, the last holding one cell.
  const int rows = (count + perRow - 1) / perRow;
  std::vector<Rect> boxes;
  boxes.reserve(count);
  for (Entity* cell : cells) boxes.push_back(ContentBox(*cell));
  std::vector<float> widths(perRow, 0), heights(rows, 0);
  for (int i = 0; i < count; ++i) {
    widths[i % perRow] = std::max(widths[i % perRow], boxes[i].size.x + 2 * padding.x);
    heights[i / perRow] = std::max(heights[i / perRow], boxes[i].size.y + 2 * padding.y);
  }
  float top = 0;
  for (int row = 0; row < rows; ++row) {
    float left = 0;
    for (int column = 0; column < perRow; ++column) {
      const int i = row * perRow + column;
      if (i >= count) break;
      const Rect& b = boxes[i];
      // Places the box, not the child's origin: with left 0, padding 5 and a box starting at -50,
      // x becomes 55 and the box's left edge lands at 5.
      cells[i]->SetLocalPosition({left + padding.x - b.MinX(), top - padding.y - b.MaxY()});
      left += widths[column];
    }
    top -= heights[row];
  }
}

}  // namespace lh
