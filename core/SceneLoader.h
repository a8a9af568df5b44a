#pragma once
// Loads a scene by build index a moment after its entity first becomes active: the start scene
// uses it to go on to the title screen once its services are up.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class SceneLoader : public Component {
 public:
  int buildIndex = 1;
  /// Seconds of real time to wait first.
  float delay = 0;

  static void Describe(ClassInfo<SceneLoader>& c);
  void Start() override;
};

}  // namespace lh
