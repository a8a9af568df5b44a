#pragma once
// The level confirmation dialog: "Level n" and a Go button that closes the dialog and enters the
// level behind the door curtain. Its only argument is the level number. (The level map's buttons
// start levels without it.)

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Handle.h"
#include "ui/DialogController.h"

namespace lh {

class Label;

class LevelSelectDialog : public DialogController {
 public:
  /// Seconds the dialog takes to leave toward the top after Go.
  static constexpr float kCloseTime = 0.25f;
  static constexpr float kTransitionTime = 0.6f;
  static constexpr float kTransitionDelay = 0.2f;

  /// The child "Title".
  Handle<Label> title;
  /// The level to enter; 0 until the dialog is opened with one.
  int levelIndex = 0;

  static void Describe(ClassInfo<LevelSelectDialog>& c);
  void AssignObjects() override;
  void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) override;

  void GoButton_OnClick();
};

}  // namespace lh
