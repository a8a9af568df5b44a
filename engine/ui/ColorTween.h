#pragma once
// Carries the colour of its entity's widget from `from` to `to`.

#include "engine/core/Math.h"
#include "engine/ui/WidgetTween.h"

namespace lh {

class ColorTween : public WidgetTween {
 public:
  Color from;
  Color to;

  static void Describe(ClassInfo<ColorTween>& c);
  static ColorTween& Begin(Entity& entity, float seconds, Color to);

 protected:
  void Sample(float t) override;
  void FromCurrent() override;
};

}  // namespace lh
