/*
 * Passes a press on to the skill panel; the sound starts before the panel is looked up, so it does
 * not depend on the purchase's outcome.
 */
#include "ui/panels/UpgradeSkillButton.h"

#include "ui/panels/MenuPanel.h"
#include "ui/panels/PanelParts.h"
#include "ui/panels/SkillPanelController.h"

namespace lh {

void UpgradeSkillButton::Describe(ClassInfo<UpgradeSkillButton>& c) { c.Message("OnClick", &UpgradeSkillButton::OnClick); }

void UpgradeSkillButton::OnClick() {
  PanelParts::PlaySound("snd_buy", kBuyVolume);
  if (SkillPanelController* panel = MenuPanel<SkillPanelController>(2, GetEntity()))
    panel->UpgradeSkillButton_OnClick(&GetEntity());
}

}  // namespace lh
