#pragma once
// The base of the widgets that lay their children out (grid, table): which children take a cell,
// in which order, and when the layout runs.

#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class Entity;

class LayoutGroup : public Component {
 public:
  /// Leave out children that are not active themselves.
  bool hideInactive = true;
  /// Order by entity name (ordinal) instead of child order.
  bool sortByName = false;
  /// Lay out again in the next frame.
  bool repositionNow = false;

  static void Describe(ClassInfo<LayoutGroup>& c);
  void Start() override;
  void Update() override;

  /// Places the children now.
  virtual void Reposition() = 0;
  /// The children that take a cell, in layout order.
  std::vector<Entity*> Cells() const;
};

}  // namespace lh
