#pragma once
// Marks its entity as one that survives scene loads, as soon as the entity is created.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace lh {

class KeepOnSceneLoad : public Component {
 public:
  static void Describe(ClassInfo<KeepOnSceneLoad>&) {}
  void Awake() override { GetEntity().KeepOnSceneLoad(); }
};

}  // namespace lh
