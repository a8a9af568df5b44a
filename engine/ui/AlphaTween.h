#pragma once
// Fades the alpha of its entity's panel (the whole group), or of its widget when the entity has no
// panel, from `from` to `to` (0..1).

#include "engine/ui/WidgetTween.h"

namespace lh {

class AlphaTween : public WidgetTween {
 public:
  float from = 1;
  float to = 0;

  static void Describe(ClassInfo<AlphaTween>& c);
  /// Fades `entity` from its current alpha to `to` in `seconds` of real time, once.
  static AlphaTween& Begin(Entity& entity, float seconds, float to);

  /// The alpha now, or 1 when the entity has neither panel nor widget.
  float Current() const;

 protected:
  void Sample(float t) override;
  void FromCurrent() override { from = Current(); }
};

}  // namespace lh
