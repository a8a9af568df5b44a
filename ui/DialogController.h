#pragma once
// The base of every dialog. A dialog is a template under "UI/Dialogs/", opened by name through the
// current screen controller (UIController::ShowDialog) under the dialog root, and destroyed once it
// has closed. Its entity carries a Panel: the stack gives it its depth and the opening and closing
// animations fade its alpha.
//
// Hooks, in slot order, for the dialogs built on it: OnCreate, OnBegin, OnTick, AssignObjects,
// OnOpen, Close, OnShowComplete. When created: AssignObjects, then OnCreate. When it first becomes
// active: the show/hide sound (unless `isAutoPlaySound` is off), then OnBegin. Each frame: OnTick.
// When destroyed, its pending waits and routines end with it.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace lh {

class Panel;

class DialogController : public Component {
 public:
  /// Where the dialog comes from: value n starts it at the screen controller's pos[n].
  enum class ShowDialogType { FromLeft = 0, FromTop = 1, FromRight = 2, FromBottom = 3, Center = 4 };
  /// Where it goes when it closes: value n sends it to pos[n].
  enum class CloseDialogType { ToLeft = 0, ToTop = 1, ToRight = 2, ToBottom = 3 };

  /// Runs once the dialog has closed, unless Close is given another action.
  std::function<void()> onCloseComplete;
  /// Play the show/hide sound when the dialog first becomes active.
  bool isAutoPlaySound = true;

  static void Describe(ClassInfo<DialogController>& c);
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  virtual void OnCreate() {}
  virtual void OnBegin() {}
  virtual void OnTick() {}
  virtual void AssignObjects() {}
  /// Called once, right after the dialog is made and before its animation; the base keeps
  /// `onCloseComplete`. A dialog that overrides it keeps the callback itself when it needs it.
  virtual void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete);
  /// Plays the show/hide sound and closes the dialog toward the top in 0.4 s; then runs
  /// `onComplete`, or the kept `onCloseComplete` when none is given.
  virtual void Close(std::function<void()> onComplete);
  /// Called when the opening animation has ended.
  virtual void OnShowComplete() {}

  /// "snd_showHideDialog" at volume 0.3.
  void PlayShowHideSound();
  /// The panel of the dialog's entity (its depth in the stack, its alpha), or null.
  Panel* GetPanel() const;

  /// Button handler "Close": closes the dialog as Close(none) does.
  void CloseButton_OnClick() { Close(nullptr); }
};

}  // namespace lh
