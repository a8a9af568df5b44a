/*
 * Places the entities that Cells() returns in rows or columns, each position computed from its
 * index and then shifted with the whole block by the pivot.
 */
#include "engine/ui/Grid.h"

#include <algorithm>

#include "engine/core/Entity.h"

namespace lh {

void Grid::Describe(ClassInfo<Grid>& c) {
  c.Inherit<LayoutGroup>();
  c.Field("arrangement", &Grid::arrangement);
  c.Field("cellWidth", &Grid::cellWidth);
  c.Field("cellHeight", &Grid::cellHeight);
  c.Field("maxPerLine", &Grid::maxPerLine);
  c.Field("pivot", &Grid::pivot);
}

void Grid::Reposition() {
  const std::vector<Entity*> cells = Cells();
  const int count = static_cast<int>(cells.size());
  if (count == 0) return;
  const int perLine = maxPerLine > 0 ? std::min(maxPerLine, count) : count;
  // Rounds up: 7 cells at 3 per line need (7 + 2) / 3 = 3 lines.
  const int lines = (count + perLine - 1) / perLine;
  const bool horizontal = arrangement == Arrangement::Horizontal;
  const int columns = horizontal ? perLine : lines;
  const int rows = horizontal ? lines : perLine;
  // Rows go down, in negative y. Three columns and three rows of 200 with pivot (0.5, 0.5) shift
  // by (-200, 200), so centres run from -200 to 200 both ways.
  const Vec2 shift{-pivot.x * (columns - 1) * cellWidth, (1 - pivot.y) * (rows - 1) * cellHeight};
  for (int i = 0; i < count; ++i) {
    const int along = i % perLine;
    const int across = i / perLine;
    const int column = horizontal ? along : across;
    const int row = horizontal ? across : along;
    cells[i]->SetLocalPosition(Vec2{column * cellWidth, -row * cellHeight} + shift);
  }
}

}  // namespace lh
