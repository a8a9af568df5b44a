#include "ui/panels/NewSkillUnlockDialog.h"

#include <utility>

#include "engine/ui/PictureWidget.h"
#include "ui/panels/PanelParts.h"

namespace lh {

void NewSkillUnlockDialog::Describe(ClassInfo<NewSkillUnlockDialog>& c) { c.Inherit<DialogController>(); }

std::string NewSkillUnlockDialog::FirstId(const std::vector<std::string>& agruments) {
  if (agruments.empty()) return {};
  const std::string& ids = agruments.front();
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
  this->onCloseComplete = std::move(onCloseComplete);
  PanelParts::PlaySound("snd_unlockUnit", -1);
  const std::string id = FirstId(agruments);
  if (PictureWidget* card = skillTexture.Get()) card->SetSprite("Textures/Skills/Skill_" + id + "/Skill_" + id + "_Card");
}

}  // namespace lh
