#pragma once
// Carries its entity's local scale from `from` to `to`.

#include "engine/core/Math.h"
#include "engine/ui/WidgetTween.h"

namespace lh {

class ScaleTween : public WidgetTween {
 public:
  Vec2 from{1, 1};
  Vec2 to{1, 1};

  static void Describe(ClassInfo<ScaleTween>& c);
  static ScaleTween& Begin(Entity& entity, float seconds, Vec2 to);

 protected:
  void Sample(float t) override { GetEntity().SetLocalScale(from + (to - from) * t); }
  void FromCurrent() override { from = GetEntity().LocalScale(); }
};

}  // namespace lh
