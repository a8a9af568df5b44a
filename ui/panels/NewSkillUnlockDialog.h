#pragma once
// The notice after a won level that made skills available. Its argument lists the new skills'
// ids, each followed by "-" ("02-03-"); it shows the card of the first one only. Closing it runs
// the action given when it was opened, so the result sequence goes on.
//
// Template (resources/Templates/UI/Dialogs/NewSkillUnlockDialog.xml): a Panel above depth 48 and
// this component; the card picture "Skill" and a close button.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "ui/DialogController.h"

namespace lh {

class PictureWidget;
class SkillDataController;

class NewSkillUnlockDialog : public DialogController {
 public:
  static constexpr const char* kTemplateFile = "Templates/UI/Dialogs/NewSkillUnlockDialog";

  Handle<PictureWidget> skillTexture;

  /// Opens the notice when the next level unlocks skills of `store`, else runs
  /// `actionAfterClose` at once.
  static void CheckSkillUnlock(const SkillDataController& store, std::function<void()> actionAfterClose);

  static void Describe(ClassInfo<NewSkillUnlockDialog>& c);
  void AssignObjects() override;
  void OnCreate() override;
  void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) override;

  /// The id before the first "-" of the dialog's argument ("02-03-" gives "02").
  static std::string FirstId(const std::vector<std::string>& agruments);
};

}  // namespace lh
