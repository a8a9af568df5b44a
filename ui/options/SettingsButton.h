#pragma once
// A gear button: opens the settings dialog over whatever screen shows (the title, the map, the
// pause dialog). Sits on the button's entity, whose Button sends it "SettingsButton_OnClick".

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class SettingsButton : public Component {
 public:
  /// Seconds the dialog takes to slide in.
  static constexpr float kShowTime = 0.4f;

  static void Describe(ClassInfo<SettingsButton>& c);
  void SettingsButton_OnClick();
};

}  // namespace lh
