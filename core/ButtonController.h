#pragma once
// A minimal button driven by the touch messages instead of the UI toolkit: the entity named
// "Button_GoToLevel" loads the battle scene when touched; entities of other names do nothing.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class ButtonController : public Component {
 public:
  static constexpr const char* kGoToLevelName = "Button_GoToLevel";

  static void Describe(ClassInfo<ButtonController>& c);
  void OnTouchIn();
};

}  // namespace lh
