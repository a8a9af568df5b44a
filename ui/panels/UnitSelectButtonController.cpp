/*
 * Forwards a press on a unit list button: the click sounds first, whatever follows, then this
 * part's entity goes to the panel if the lookup finds one.
 */
#include "ui/panels/UnitSelectButtonController.h"

#include "core/Master.h"
#include "ui/panels/MenuPanel.h"
#include "ui/panels/UnitPanelController.h"

namespace lh {

void UnitSelectButtonController::Describe(ClassInfo<UnitSelectButtonController>& c) {
  c.Message("OnClick", &UnitSelectButtonController::OnClick);
}

void UnitSelectButtonController::OnClick() {
  Master::PlaySoundButtonClick();
  if (UnitPanelController* panel = MenuPanel<UnitPanelController>(1, GetEntity())) panel->UnitSelect_OnClick(&GetEntity());
}

}  // namespace lh
