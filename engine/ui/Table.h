#pragma once
// Lays its children out in rows and columns sized to their content: each child's box is the
// union of the widgets in its subtree, a column is as wide as its widest child and a row as high as
// its highest, plus `padding` on every side. Rows run down from the table's origin, the first cell's
// top-left corner at the origin; `columns` children to a row (0: all in one row).

#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/core/Math.h"

namespace lh {

class Entity;

class Table : public LayoutGroup {
 public:
  /// Children per row; 0 puts every child in one row.
  int columns = 0;
  /// Space around each child, local units.
  Vec2 padding;

  static void Describe(ClassInfo<Table>& c);
  void Reposition() override;
  /// The box of `child`'s widgets in the table's local units, relative to the child's position.
  Rect ContentBox(const Entity& child) const;
};

}  // namespace lh
