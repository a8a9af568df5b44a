/*
 * Turns the gear's click message into a dialog request to the current Master::UI; when none is
 * registered it returns before the sound, so the click has no effect.
 */
#include "ui/options/SettingsButton.h"

#include "core/Master.h"
#include "ui/UIController.h"
#include "ui/options/SettingsDialog.h"

namespace lh {

void SettingsButton::Describe(ClassInfo<SettingsButton>& c) {
  c.Message("SettingsButton_OnClick", &SettingsButton::SettingsButton_OnClick);
}

void SettingsButton::SettingsButton_OnClick() {
  UIController* ui = Master::UI.Get();
  if (!ui) return;
  Master::PlaySoundButtonClick();
  ui->ShowDialog(SettingsDialog::kTemplateName, kShowTime, {}, nullptr, nullptr, DialogController::ShowDialogType::FromTop,
                 true, false, true);
}

}  // namespace lh
