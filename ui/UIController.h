#pragma once
// The base of every screen controller: finds the scene's UI root and opens dialogs by name.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "ui/DialogController.h"

namespace lh {

class UIController : public Component {
 public:
  static void Describe(ClassInfo<UIController>& c);
  void Awake() override;

  /// Opens the dialog template "UI/Dialogs/" + `dialogName` under the dialog root.
  void ShowDialog(const std::string& dialogName, float duration, const std::vector<std::string>& agruments,
                  std::function<void()> onComplete, std::function<void()> onCloseComplete,
                  DialogController::ShowDialogType showDialogType, bool isBlockTouch,
                  bool isTouchAnywhereToCloseDialog, bool isHightlight);
};

}  // namespace lh
