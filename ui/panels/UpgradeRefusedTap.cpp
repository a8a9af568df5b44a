#include "ui/panels/UpgradeRefusedTap.h"

#include "ui/panels/MenuPanel.h"
#include "ui/panels/UnitPanelController.h"

namespace lh {

void UpgradeRefusedTap::Describe(ClassInfo<UpgradeRefusedTap>& c) { c.Message("OnClick", &UpgradeRefusedTap::OnClick); }

void UpgradeRefusedTap::OnClick() {
  if (UnitPanelController* panel = MenuPanel<UnitPanelController>(1, GetEntity())) panel->UpgradeRefused_OnClick(&GetEntity());
}

}  // namespace lh
