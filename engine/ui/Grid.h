#pragma once
// Lays its children out on a lattice of equal cells, in child order (or by name): along a row then
// down (arrangement 0) or down a column then across (arrangement 1), `maxPerLine` to a line (0: one
// line). The block of cell centres is placed so that its `pivot` point sits at the grid's origin:
// (0, 1) puts the first cell at the origin, (0.5, 0.5) centres the block.
//
// The layout is made when the grid starts and again on Reposition(), or in the next frame after
// `repositionNow` is set; children removed or hidden since leave no gap.

#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/core/Math.h"

namespace lh {

class Entity;

class Grid : public LayoutGroup {
 public:
  enum class Arrangement { Horizontal = 0, Vertical = 1 };

  Arrangement arrangement = Arrangement::Horizontal;
  /// Local units.
  float cellWidth = 200;
  float cellHeight = 200;
  /// Cells per line; 0 puts every child on one line.
  int maxPerLine = 0;
  Vec2 pivot{0, 1};

  static void Describe(ClassInfo<Grid>& c);
  void Reposition() override;
};

}  // namespace lh
