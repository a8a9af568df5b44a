#pragma once
// Marks its entity as one that survives scene loads, when the entity first becomes active.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace lh {

class DontDestroyObj : public Component {
 public:
  static void Describe(ClassInfo<DontDestroyObj>&) {}
  void Start() override { GetEntity().KeepOnSceneLoad(); }
};

}  // namespace lh
