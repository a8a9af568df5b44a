#pragma once
// Whether a dialog of the stack is shown (closing ones included). While one is, the phone's back
// key leaves the screen behind it alone: no panel switch, no scene change, no second question.

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "ui/UIController.h"

namespace lh {

inline bool IsDialogShown() {
  const auto& shown = UIController::Dialog::listDialogShowing();
  return std::any_of(shown.begin(), shown.end(), [](const Handle<Entity>& dialog) { return static_cast<bool>(dialog); });
}

}  // namespace lh
