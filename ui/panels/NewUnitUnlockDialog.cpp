/*
 * Decides whether newly available unit kinds call for a notice, and fills that notice when it
 * opens. CheckUnitUnlock joins the ids into one string, which arrives in OnOpen as the first
 * argument; FirstId extracts the id that selects both the card picture and the unit record for the
 * name.
 */
#include "ui/panels/NewUnitUnlockDialog.h"

#include <utility>

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "data/UnitDataController.h"
#include "engine/core/Tr.h"
#include "engine/ui/Label.h"
#include "engine/ui/PictureWidget.h"
#include "ui/panels/PanelParts.h"

namespace lh {

void NewUnitUnlockDialog::CheckUnitUnlock(const UnitDataController& store, std::function<void()> actionAfterClose) {
  const LevelDataController* levels = Master::LevelData.Get();
  std::string ids;
  // The level asked about is one past lastLevel, so 2 leads to a query for 3; missing level data
  // counts as 0 and leads to 1.
  if (const auto found = store.GetUnlockUnitAtLevel((levels ? levels->lastLevel : 0) + 1))
    for (const auto& kind : *found) ids += kind.UnitID + "-";
  PanelParts::ShowUnlockNotice("NewUnitUnlockDialog", ids, std::move(actionAfterClose));
}

void NewUnitUnlockDialog::Describe(ClassInfo<NewUnitUnlockDialog>& c) { c.Inherit<DialogController>(); }

std::string NewUnitUnlockDialog::FirstId(const std::vector<std::string>& agruments) {
  if (agruments.empty()) return {};
  const std::string& ids = agruments.front();
  // A lone id without "-" is returned whole, since substr accepts the npos that find gives.
  return ids.substr(0, ids.find('-'));
}

void NewUnitUnlockDialog::AssignObjects() {
  unitTexture = &PanelParts::RequireIn<PictureWidget>(GetEntity(), "Unit", kTemplateFile);
  unitNameLabel = &PanelParts::RequireIn<Label>(GetEntity(), "UnitName", kTemplateFile);
}

void NewUnitUnlockDialog::OnCreate() {
  // The unlock fanfare plays instead of the show/hide sound.
  isAutoPlaySound = false;
}

void NewUnitUnlockDialog::OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) {
  // Kept in the member so that the action outlives this call and can run at closing.
  this->onCloseComplete = std::move(onCloseComplete);
  PanelParts::PlaySound("snd_unlockUnit", -1);
  const std::string id = FirstId(agruments);
  if (PictureWidget* card = unitTexture.Get()) card->SetSprite("Textures/Characters/Units/Unit_" + id + "/Card");
  const UnitDataController* units = Master::UnitData.Get();
  // The card picture needs just the id, but the name needs the record; for an id the table lacks,
  // the label is emptied.
  const auto* unit = units ? units->GetUnitDataByID(id) : nullptr;
  if (Label* name = unitNameLabel.Get()) {
    name->SetText(unit ? TrOr("unit." + unit->UnitID + ".name", unit->UnitName) : std::string());
  }
}

}  // namespace lh
