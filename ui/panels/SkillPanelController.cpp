/*
 * Turns the stored skill data into three on-screen blocks, and button presses into gem purchases.
 * The constructor makes one block object per skill, AssignObject fills their handles from the
 * entity tree once, and SetInfo then writes the blocks from Master::SkillData, the gems and the
 * level data. The panel keeps no bought levels or prices itself, so calling SetInfo after a change
 * brings it up to date. CanBuyStep is the one rule behind both the look of a button and the
 * purchase: SetUpgradeButton asks it for the display, and CanBuy asks it again before BuyStep
 * pays.
 */
#include "ui/panels/SkillPanelController.h"

#include <cassert>

#include "core/Master.h"
#include "data/LevelDataController.h"
#include "data/SkillDataController.h"
#include "engine/core/Tr.h"
#include "engine/core/Entity.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PictureWidget.h"
#include "progress/StatsController.h"
#include "progress/UpgradeShop.h"
#include "ui/panels/PanelParts.h"

namespace lh {

namespace {

using PanelParts::Require;
using PanelParts::RequireIn;
constexpr const char* kFile = SkillPanelController::kTemplateFile;

void SetText(const Handle<Label>& label, const std::string& text) {
  if (Label* l = label.Get()) l->SetText(text);
}

int Gems() {
  const StatsController* stats = Master::Stats.Get();
  return stats ? stats->Gem() : 0;
}

// When the level data is absent, skills that unlock at level 1 or lower count as reached and the
// rest stay locked, so the panel can still be filled.
bool IsUnlocked(int unlockAtLevel) {
  const LevelDataController* levels = Master::LevelData.Get();
  return levels ? levels->IsUnlockedAt(unlockAtLevel) : unlockAtLevel <= 1;
}

/// A step may be bought: the gems pay it, fewer than the most steps are bought, the skill is unlocked.
bool CanBuyStep(int requireGem, int currentUpgradeProgress, bool isUnlock) {
  // Both bounds are exact: 20 gems pay a price of 20, and with 14 steps bought the fifteenth is
  // still allowed, while at 15 the test fails whatever the purse holds.
  return Gems() >= requireGem && currentUpgradeProgress < SkillPanelController::kMaxUpgrade && isUnlock;
}

}  // namespace

void SkillPanelController::Skill_Assign::Assign(Entity& block) {
  skillPanel = &block;
  iconTexture = &RequireIn<PictureWidget>(block, "Icon", kFile);
  skillInfo = &Require(block, "SkillInfo", kFile);
  unlockAtLevelLabel = &RequireIn<Label>(block, "UnlockAtLevel", kFile);
  timeCountdownLabel = &RequireIn<Label>(block, "TimeCountdownValueLabel", kFile);
  Entity& progress = Require(block, "UpgradeProgress", kFile);
  upgradeProgress = &progress;
  listUpgradeProgressTexture = PanelParts::ProgressIcons(progress, kFile);
  Panel& button = RequireIn<Panel>(block, "UpgradeButton", kFile);
  upgradeSkillButtonPanel = &button;
  gemRequireLabel = &RequireIn<Label>(button.GetEntity(), "GemRequireValueLabel", kFile);
}

// The base lookup is called by its qualified name because Assign is virtual: an unqualified call
// would land in this method again. Without it the shared handles would stay empty, and SetInfo
// would skip the icon, price and button of this block.
void SkillPanelController::Skill_01_Assign::Assign(Entity& block) {
  Skill_Assign::Assign(block);
  damageLabel = &RequireIn<Label>(block, "DamageValueLabel", kFile);
}

void SkillPanelController::Skill_01_Assign::SetStats(const SkillDataController& skills) {
  SetText(damageLabel, PanelParts::FloatText(skills.skill_01_data.Damage));
}

void SkillPanelController::Skill_02_Assign::Assign(Entity& block) {
  Skill_Assign::Assign(block);
  freezeTimeLabel = &RequireIn<Label>(block, "FreezeTimeValueLabel", kFile);
  radiusEffectLabel = &RequireIn<Label>(block, "RadiusEffectValueLabel", kFile);
}

void SkillPanelController::Skill_02_Assign::SetStats(const SkillDataController& skills) {
  SetText(freezeTimeLabel, PanelParts::FloatText(skills.skill_02_data.FreezeTime));
  SetText(radiusEffectLabel, PanelParts::FloatText(skills.skill_02_data.Raridus));
}

void SkillPanelController::Skill_03_Assign::Assign(Entity& block) {
  Skill_Assign::Assign(block);
  damageLabel = &RequireIn<Label>(block, "DamageValueLabel", kFile);
  rangeLabel = &RequireIn<Label>(block, "RangeValueLabel", kFile);
}

void SkillPanelController::Skill_03_Assign::SetStats(const SkillDataController& skills) {
  SetText(damageLabel, PanelParts::FloatText(skills.skill_03_data.Damage));
  SetText(rangeLabel, PanelParts::FloatText(skills.skill_03_data.Range));
}

// The order matters: SetInfo pairs block k with entry k of listSkillsData, so a block moved here
// would show another skill's cooldown and price.
SkillPanelController::SkillPanelController() {
  listSkillAssign.push_back(std::make_unique<Skill_01_Assign>());
  listSkillAssign.push_back(std::make_unique<Skill_02_Assign>());
  listSkillAssign.push_back(std::make_unique<Skill_03_Assign>());
}

void SkillPanelController::Describe(ClassInfo<SkillPanelController>& c) {
  c.Message("OnOpen", &SkillPanelController::OnOpen);
}

void SkillPanelController::AssignObject() {
  // Awake and OnOpen both come through here; the flag makes the later call a no-op, so whichever
  // runs first does the lookup.
  if (isAssign) return;
  isAssign = true;
  for (const auto& block : listSkillAssign) block->Assign(Require(GetEntity(), block->BlockName(), kFile));
}

void SkillPanelController::OnOpen() {
  AssignObject();
  SetInfo();
}

void SkillPanelController::SetInfo() {
  const SkillDataController* skills = Master::SkillData.Get();
  if (!skills) return;
  for (size_t k = 0; k < listSkillAssign.size() && k < skills->listSkillsData.size(); ++k) {
    Skill_Assign& block = *listSkillAssign[k];
    const SkillDataController::SkillData& skill = skills->listSkillsData[k];
    // The id is made from the position: k = 0 gives "01" and k = 2 gives "03". The fixed "0"
    // yields two digits for positions up to 8.
    const std::string id = "0" + std::to_string(k + 1);
    const auto bought = skills->listUpgradeSkill.find(id);
    assert(bought != skills->listUpgradeSkill.end() && "every skill of the table has a bought level");
    const int count = bought->second;
    const int price = skills->GetGemRequireUpgrade(id);
    const bool isUnlock = IsUnlocked(skill.UnlockAtLevel);

    SetText(block.timeCountdownLabel, PanelParts::FloatText(skill.TimeCountdown));
    // A refusal text left from an earlier press may no longer be true after a purchase, so each
    // refresh hides it.
    if (Entity* refused = Master::GetChildByName(block.skillPanel.Get(), "RefusedLabel")) refused->SetActive(false);
    PanelParts::SetUpgradeProgress(block.listUpgradeProgressTexture, count);
    SetUpgradeButton(price, block, count, isUnlock);
    PictureWidget* icon = block.iconTexture.Get();
    if (!isUnlock) {
      if (icon) icon->SetSprite(kLockedIcon);
      if (Entity* info = block.skillInfo.Get()) info->SetActive(false);
      if (Label* unlock = block.unlockAtLevelLabel.Get()) {
        unlock->GetEntity().SetActive(true);
        unlock->SetText(Tr(kUnlockAtLevelText, {std::to_string(skill.UnlockAtLevel)}));
      }
      SetText(block.gemRequireLabel, "0");
    } else {
      if (icon) icon->SetSprite("Textures/Skills/Skill_" + id + "/Skill_" + id + "_Icon");
      if (Entity* info = block.skillInfo.Get()) info->SetActive(true);
      if (Label* unlock = block.unlockAtLevelLabel.Get()) unlock->GetEntity().SetActive(false);
      SetText(block.gemRequireLabel, std::to_string(price));
    }
    block.SetStats(*skills);
  }
}

bool SkillPanelController::SetUpgradeButton(int requireGem, Skill_Assign& panel, int currentUpgradeProgress,
                                            bool isUnlock) {
  const bool enabled = CanBuyStep(requireGem, currentUpgradeProgress, isUnlock);
  if (Panel* button = panel.upgradeSkillButtonPanel.Get()) PanelParts::SetButtonEnabled(*button, enabled);
  return enabled;
}

void SkillPanelController::UpgradeSkillButton_OnClick(Entity* button) {
  const Entity* block = button && button->Parent() ? button->Parent()->Parent() : nullptr;
  SkillDataController* skills = Master::SkillData.Get();
  if (!block || !skills) return;
  // "Skill_01" has its underscore at index 5, so the id is the text from index 6 on, "01".
  const size_t cut = block->Name().find('_');
  if (cut == std::string::npos) return;
  const std::string id = block->Name().substr(cut + 1);
  // The button shows the purse of the last refresh; gems spent since (an energy refill from the top
  // bar) must not buy a step the player can no longer pay, so the purchase is tested again here.
  BuyStep(id);
  // Runs whether or not a step was bought. The blocks are redone together because they share one
  // purse: paying for one skill can put the next step of another out of reach.
  SetInfo();
}

bool SkillPanelController::CanBuy(std::string_view skillID) {
  const SkillDataController* skills = Master::SkillData.Get();
  const SkillDataController::SkillData* skill = skills ? skills->GetSkillDataByID(skillID) : nullptr;
  // The null test of `skill` comes first and ends the evaluation, so `skills` is used only when it
  // exists and knows the id; an unknown id gives false.
  return skill && CanBuyStep(skills->GetGemRequireUpgrade(skillID), skills->GetUpgradeSkillByID(skillID),
                             IsUnlocked(skill->UnlockAtLevel));
}

bool SkillPanelController::BuyStep(std::string_view skillID) {
  SkillDataController* skills = Master::SkillData.Get();
  if (!skills || !CanBuy(skillID)) return false;
  UpgradeShop::BuySkillUpgrade(*skills, skillID);
  return true;
}

void SkillPanelController::UpgradeRefused_OnClick(Entity* area) {
  Entity* block = area && area->Parent() ? area->Parent()->Parent() : nullptr;
  const SkillDataController* skills = Master::SkillData.Get();
  if (!block || !skills) return;
  const std::string id = PanelParts::NamePart(block->Name(), 1);
  const SkillDataController::SkillData* skill = skills->GetSkillDataByID(id);
  Entity* label = Master::GetChildByName(block, "RefusedLabel");
  if (!skill || !label || !IsUnlocked(skill->UnlockAtLevel)) return;
  Master::PlaySoundButtonClick();
  // Being full decides the text, so a skill at 15 steps is reported as fully upgraded even when
  // the gems are short as well.
  const bool full = skills->GetUpgradeSkillByID(id) >= kMaxUpgrade;
  PanelParts::ShowForAWhile(*label, Tr(full ? kFullyUpgradedText : kTooFewGemsText), kRefusedTextTime);
}

}  // namespace lh
