#pragma once
// The upgrade button of a skill block of the skill panel: a press plays the purchase sound and
// hands the button to the panel (menu panel 2), which buys one step of the block's skill.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class UpgradeSkillButton : public Component {
 public:
  /// Volume of the purchase sound (0..1).
  static constexpr float kBuyVolume = 0.8f;

  static void Describe(ClassInfo<UpgradeSkillButton>& c);
  /// Sent by the UI event system when the button is pressed and released over it.
  void OnClick();
};

}  // namespace lh
