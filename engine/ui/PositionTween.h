#pragma once
// Carries its entity's local position (the parent's units) from `from` to `to`; with `worldSpace`,
// its world position.

#include "engine/core/Math.h"
#include "engine/ui/WidgetTween.h"

namespace lh {

class PositionTween : public WidgetTween {
 public:
  Vec2 from;
  Vec2 to;
  bool worldSpace = false;

  static void Describe(ClassInfo<PositionTween>& c);
  /// Moves `entity` from where it is to the local position `to` in `seconds` of real time, once.
  static PositionTween& Begin(Entity& entity, float seconds, Vec2 to, bool worldSpace = false);

 protected:
  void Sample(float t) override;
  void FromCurrent() override;
};

}  // namespace lh
