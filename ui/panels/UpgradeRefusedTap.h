#pragma once
// The touch area behind an upgrade button of the unit panel (a stat row's) or of the skill panel
// (a skill block's). While the button takes presses it lies under it and is never reached; while
// the button is dimmed (too few stars or gems, or every step bought) a press lands here and the
// panel says why nothing was bought.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class UpgradeRefusedTap : public Component {
 public:
  /// The menu panel the button belongs to: 1 the units panel, 2 the skills panel.
  int panel = 1;

  static void Describe(ClassInfo<UpgradeRefusedTap>& c);
  /// Sent by the UI event system when a press is released over the area.
  void OnClick();
};

}  // namespace lh
