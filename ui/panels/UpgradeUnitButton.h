#pragma once
// The upgrade button of a stat row of the unit panel: a press plays the purchase sound and hands
// the button to the panel (menu panel 1), which buys one step of the row's stat.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class UpgradeUnitButton : public Component {
 public:
  /// Volume of the purchase sound (0..1).
  static constexpr float kBuyVolume = 0.8f;

  static void Describe(ClassInfo<UpgradeUnitButton>& c);
  /// Sent by the UI event system when the button is pressed and released over it.
  void OnClick();
};

}  // namespace lh
