/*
 * Passes a press on to the unit panel; the sound starts before the panel is looked up, so it does
 * not depend on the purchase's outcome.
 */
#include "ui/panels/UpgradeUnitButton.h"

#include "ui/panels/MenuPanel.h"
#include "ui/panels/PanelParts.h"
#include "ui/panels/UnitPanelController.h"

namespace lh {

void UpgradeUnitButton::Describe(ClassInfo<UpgradeUnitButton>& c) { c.Message("OnClick", &UpgradeUnitButton::OnClick); }

void UpgradeUnitButton::OnClick() {
  PanelParts::PlaySound("snd_buy", kBuyVolume);
  if (UnitPanelController* panel = MenuPanel<UnitPanelController>(1, GetEntity())) panel->UpgradeButton_OnClick(&GetEntity());
}

}  // namespace lh
