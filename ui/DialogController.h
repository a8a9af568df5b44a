#pragma once
// The base of every dialog: kept close callback, opening and closing through the UI controller.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class DialogController : public Component {
 public:
  enum class ShowDialogType { FromLeft = 0, FromTop = 1, FromRight = 2, FromBottom = 3, Center = 4 };
  enum class CloseDialogType { ToLeft = 0, ToTop = 1, ToRight = 2, ToBottom = 3 };

  std::function<void()> onCloseComplete;
  bool isAutoPlaySound = true;

  static void Describe(ClassInfo<DialogController>& c);

  /// Called once right after the dialog is made, before its animation; the base keeps the callback.
  virtual void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete);
  virtual void OnShowComplete() {}
};

}  // namespace lh
