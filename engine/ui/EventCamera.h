#pragma once
// Marks a camera whose view takes pointer events for the UI: the UI event system looks for the
// collider under the pointer through these cameras, on the layers each one draws.
//
//   <Entity name="Camera" layer="UI"><Camera depth="2" cullingMask="UI"/><EventCamera/></Entity>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class EventCamera : public Component {
 public:
  static void Describe(ClassInfo<EventCamera>&) {}
};

}  // namespace lh
