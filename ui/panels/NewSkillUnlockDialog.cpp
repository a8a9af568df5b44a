/*
 * Decides whether newly available skills call for a notice, and fills that notice when it opens.
 * CheckSkillUnlock packs the ids into one string, which reaches OnOpen as the first argument,
 * where FirstId takes out the id for the card picture.
 */
#include "ui/panels/NewSkillUnlockDialog.h"

#include <utility>

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "data/SkillDataController.h"
#include "engine/ui/PictureWidget.h"
#include "ui/panels/PanelParts.h"

namespace lh {

void NewSkillUnlockDialog::CheckSkillUnlock(const SkillDataController& store, std::function<void()> actionAfterClose) {
  const LevelDataController* levels = Master::LevelData.Get();
  std::string ids;
  // With lastLevel 4 the store is asked about level 5, and without level data about level 1. If
  // nothing is found, ids stays empty and ShowUnlockNotice runs the action directly.
  if (const auto found = store.GetUnlockSkillAtLevel((levels ? levels->lastLevel : 0) + 1))
    for (const auto& kind : *found) ids += kind.SkillID + "-";
  PanelParts::ShowUnlockNotice("NewSkillUnlockDialog", ids, std::move(actionAfterClose));
}

void NewSkillUnlockDialog::Describe(ClassInfo<NewSkillUnlockDialog>& c) { c.Inherit<DialogController>(); }

std::string NewSkillUnlockDialog::FirstId(const std::vector<std::string>& agruments) {
  if (agruments.empty()) return {};
  const std::string& ids = agruments.front();
  // Without a "-" find returns npos, and substr then gives the whole string.
  return ids.substr(0, ids.find('-'));
}

void NewSkillUnlockDialog::AssignObjects() {
  skillTexture = &PanelParts::RequireIn<PictureWidget>(GetEntity(), "Skill", kTemplateFile);
}

void NewSkillUnlockDialog::OnCreate() {
  // The unlock fanfare plays instead of the show/hide sound.
  isAutoPlaySound = false;
}

void NewSkillUnlockDialog::OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) {
  // The parameter hides the member of the same name, hence the explicit this.
  this->onCloseComplete = std::move(onCloseComplete);
  PanelParts::PlaySound("snd_unlockUnit", -1);
  const std::string id = FirstId(agruments);
  if (PictureWidget* card = skillTexture.Get()) card->SetSprite("Textures/Skills/Skill_" + id + "/Skill_" + id + "_Card");
}

}  // namespace lh
