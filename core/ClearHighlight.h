#pragma once
// What a picture looks like with the player's option "ClearHighlights" on: its colour multiplied by
// `tint` and its entity scaled by `scale`, so that things told apart by hue alone (a unit's green
// health bar, an enemy's red one) also differ in brightness and shape for a player who cannot tell
// the hues apart. Applied once, when the entity is made (shown or not); without the option it does
// nothing.
//
//   <Entity name="Fill"><SpriteWidget .../><ClearHighlight tint="0.55 0.55 0.55 1" scale="1 0.6"/></Entity>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lh {

class ClearHighlight : public Component {
 public:
  Color tint{1, 1, 1, 1};
  Vec2 scale{1, 1};

  static void Describe(ClassInfo<ClearHighlight>& c);
  void Awake() override;
};

}  // namespace lh
