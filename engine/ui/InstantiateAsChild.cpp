/*
 * Instantiates a template under a parent, then walks the new tree from its root to overwrite each
 * entity's layer.
 */
#include "engine/ui/InstantiateAsChild.h"

#include "engine/core/World.h"

namespace lh {

void SetLayerInTree(Entity& entity, int layer) {
  entity.SetLayer(layer);
  for (const auto& child : entity.Children()) SetLayerInTree(*child, layer);
}

Entity* InstantiateAsChild(Entity& parent, const Template& t) {
  Entity* made = parent.GetWorld().Instantiate(t, &parent);
  if (made) SetLayerInTree(*made, parent.Layer());
  return made;
}

}  // namespace lh
