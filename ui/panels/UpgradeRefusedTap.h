#pragma once
// The touch area behind a stat row's upgrade button of the unit panel. While the button takes
// presses it lies under it and is never reached; while the button is dimmed (too few stars, or all
// ten steps bought) a press lands here and the panel (menu panel 1) says why nothing was bought.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class UpgradeRefusedTap : public Component {
 public:
  static void Describe(ClassInfo<UpgradeRefusedTap>& c);
  /// Sent by the UI event system when a press is released over the area.
  void OnClick();
};

}  // namespace lh
