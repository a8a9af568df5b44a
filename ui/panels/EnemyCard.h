#pragma once
// The tap part of a card of the enemy library: when the card is tapped (its button sends "OnClick"
// here) it plays the click and hands itself to the library panel, which opens the kind's
// information dialog.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class EnemyCard : public Component {
 public:
  static void Describe(ClassInfo<EnemyCard>& c);
  void OnClick();
};

}  // namespace lh
