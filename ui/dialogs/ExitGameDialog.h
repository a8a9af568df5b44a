#pragma once
// Asks whether to leave the game (the title screen's exit button). "Button_Yes" quits the
// application one second of game time later, the dialog staying on screen meanwhile; any other
// button closes the dialog.
//
// Template (resources/Templates/UI/Dialogs/ExitGameDialog.xml): a Panel above depth 48 and this
// component; "Button_Yes" and "Button_No", both sending "Button_Onclick".

#include "engine/core/ClassInfo.h"
#include "ui/DialogController.h"

namespace lh {

class Entity;

class ExitGameDialog : public DialogController {
 public:
  static constexpr const char* kYesButton = "Button_Yes";
  /// Game seconds between "Yes" and the quit.
  static constexpr float kQuitDelay = 1;

  static void Describe(ClassInfo<ExitGameDialog>& c);

  void Button_Onclick(Entity* button);
};

}  // namespace lh
