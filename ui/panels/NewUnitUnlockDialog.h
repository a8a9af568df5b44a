#pragma once
// The notice after a won level that made unit kinds available. Its argument lists the new kinds'
// ids, each followed by "-" ("03-05-"); it shows the card of the first one only. Closing it runs
// the action given when it was opened, so the result sequence goes on.
//
// Template (resources/Templates/UI/Dialogs/NewUnitUnlockDialog.xml): a Panel above depth 48 and
// this component; the card picture "Unit" and a close button.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "ui/DialogController.h"

namespace lh {

class Label;
class UnitDataController;
class PictureWidget;

class NewUnitUnlockDialog : public DialogController {
 public:
  static constexpr const char* kTemplateFile = "Templates/UI/Dialogs/NewUnitUnlockDialog";

  Handle<PictureWidget> unitTexture;
  /// The new unit kind's name, under its card.
  Handle<Label> unitNameLabel;

  /// Opens the notice when the next level unlocks units of `store`, else runs
  /// `actionAfterClose` at once.
  static void CheckUnitUnlock(const UnitDataController& store, std::function<void()> actionAfterClose);

  static void Describe(ClassInfo<NewUnitUnlockDialog>& c);
  void AssignObjects() override;
  void OnCreate() override;
  void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) override;

  /// The id before the first "-" of the dialog's argument ("03-05-" gives "03").
  static std::string FirstId(const std::vector<std::string>& agruments);
};

}  // namespace lh
