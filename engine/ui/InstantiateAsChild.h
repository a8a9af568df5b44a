#pragma once
// Builds a template as a child of a UI entity. Every entity of the new tree takes the parent's
// layer, so the camera that draws the parent draws the child too, whatever layer the template says.

#include "engine/core/Template.h"

namespace lh {

class Entity;

/// The root of the new tree under `parent`, or null when the template builds nothing.
Entity* InstantiateAsChild(Entity& parent, const Template& t);
/// Sets `layer` on `entity` and every entity below it.
void SetLayerInTree(Entity& entity, int layer);

}  // namespace lh
