/*
 * Routes a press to the unit or the skill panel according to the `panel` field, passing along its
 * own entity.
 */
#include "ui/panels/UpgradeRefusedTap.h"

#include "ui/panels/MenuPanel.h"
#include "ui/panels/SkillPanelController.h"
#include "ui/panels/UnitPanelController.h"

namespace lh {

namespace {
constexpr int kUnitsPanel = 1;
constexpr int kSkillsPanel = 2;
}  // namespace

void UpgradeRefusedTap::Describe(ClassInfo<UpgradeRefusedTap>& c) {
  c.Field("panel", &UpgradeRefusedTap::panel);
  c.Message("OnClick", &UpgradeRefusedTap::OnClick);
}

void UpgradeRefusedTap::OnClick() {
  // A value other than 1 or 2 matches neither branch, so such a press does nothing.
  if (panel == kUnitsPanel) {
    if (auto* units = MenuPanel<UnitPanelController>(kUnitsPanel, GetEntity())) units->UpgradeRefused_OnClick(&GetEntity());
  } else if (panel == kSkillsPanel) {
    if (auto* skills = MenuPanel<SkillPanelController>(kSkillsPanel, GetEntity())) skills->UpgradeRefused_OnClick(&GetEntity());
  }
}

}  // namespace lh
