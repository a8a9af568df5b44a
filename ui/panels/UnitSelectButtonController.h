#pragma once
// The pressable part of a unit list button of the unit panel: a press plays the click and hands
// the part to the panel (menu panel 1), which selects the unit when it is unlocked.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class UnitSelectButtonController : public Component {
 public:
  static void Describe(ClassInfo<UnitSelectButtonController>& c);
  /// Sent by the UI event system when the part is pressed and released over it.
  void OnClick();
};

}  // namespace lh
