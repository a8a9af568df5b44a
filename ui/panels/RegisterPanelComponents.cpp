/*
 * Binds the panels' component classes to the names they are registered under: one function adds
 * them to the ComponentRegistry it is given and keeps no state of its own.
 */
#include "ui/panels/RegisterPanelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/panels/AchievementPanelController.h"
#include "ui/panels/EnemyCard.h"
#include "ui/panels/EnemyInfoDialog.h"
#include "ui/panels/LibraryPanelController.h"
#include "ui/panels/NewSkillUnlockDialog.h"
#include "ui/panels/NewUnitUnlockDialog.h"
#include "ui/panels/SkillPanelController.h"
#include "ui/panels/UnitPanelController.h"
#include "ui/panels/UnitSelectButtonController.h"
#include "ui/panels/UpgradeSkillButton.h"
#include "ui/panels/UpgradeRefusedTap.h"
#include "ui/panels/UpgradeUnitButton.h"

namespace lh {

// The string is a literal separate from the type: renaming a class leaves its registered name as
// it was, and the compiler does not check that the two agree.
void RegisterPanelComponents(ComponentRegistry& r) {
  r.Add<UnitPanelController>("UnitPanelController");
  r.Add<UnitSelectButtonController>("UnitSelectButtonController");
  r.Add<UpgradeUnitButton>("UpgradeUnitButton");
  r.Add<UpgradeRefusedTap>("UpgradeRefusedTap");
  r.Add<SkillPanelController>("SkillPanelController");
  r.Add<UpgradeSkillButton>("UpgradeSkillButton");
  r.Add<NewUnitUnlockDialog>("NewUnitUnlockDialog");
  r.Add<NewSkillUnlockDialog>("NewSkillUnlockDialog");
  r.Add<LibraryPanelController>("LibraryPanelController");
  r.Add<AchievementPanelController>("AchievementPanelController");
  r.Add<EnemyCard>("EnemyCard");
  r.Add<EnemyInfoDialog>("EnemyInfoDialog");
}

}  // namespace lh
