#pragma once
// The skill panel of the menu (panel 2): one block per skill (the mine, the freezing burst, the
// airstrike) with its icon, cooldown, current values and upgrade progress, each raised up to
// kMaxUpgrade times for gems. A skill the player's progress has not reached shows the level that
// unlocks it instead. The values, prices and bought levels belong to the skill data; the panel shows
// them and buys the upgrades. Everything is worked out again on every opening and after every
// purchase.
//
// Template (resources/Templates/UI/Panels/Skills.xml): this component on the panel's root and the
// blocks "Skill_01", "Skill_02", "Skill_03", each with "Icon", "UnlockAtLevel" (label),
// "SkillInfo" holding "TimeCountdownValueLabel" and the block's value labels ("DamageValueLabel";
// "FreezeTimeValueLabel" and "RadiusEffectValueLabel"; "DamageValueLabel" and "RangeValueLabel"),
// "UpgradeProgress" (kMaxUpgrade icons) and the panel "UpgradeButton" holding the pressable button
// and "GemRequireValueLabel".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Entity;
class Label;
class Panel;
class PictureWidget;
class SkillDataController;

class SkillPanelController : public Component {
 public:
  static constexpr const char* kTemplateFile = "Templates/UI/Panels/Skills";
  static constexpr const char* kLockedIcon = "Textures/Skills/skill_locked";
  static constexpr const char* kUnlockAtLevelText = "skills.unlockAtLevel";
  /// Steps each skill can be bought.
  static constexpr int kMaxUpgrade = 15;
  /// Why a press on a dimmed upgrade button bought nothing, shown over the button for a while.
  static constexpr const char* kTooFewGemsText = "skills.tooFewGems";
  static constexpr const char* kFullyUpgradedText = "skills.fullyUpgraded";
  /// Real seconds the reason stays.
  static constexpr float kRefusedTextTime = 1.5f;

  /// The parts every skill block has.
  struct Skill_Assign {
    virtual ~Skill_Assign() = default;
    Handle<Entity> skillPanel;
    Handle<PictureWidget> iconTexture;
    Handle<Entity> skillInfo;
    Handle<Label> unlockAtLevelLabel;
    Handle<Label> timeCountdownLabel;
    Handle<Entity> upgradeProgress;
    std::vector<Handle<PictureWidget>> listUpgradeProgressTexture;
    /// The panel of the upgrade button: dimmed while the button cannot be pressed.
    Handle<Panel> upgradeSkillButtonPanel;
    Handle<Label> gemRequireLabel;

    /// Name of the block's entity ("Skill_01").
    virtual const char* BlockName() const = 0;
    /// Finds the parts below the block.
    virtual void Assign(Entity& block);
    /// Writes the skill's current values into the block's value labels.
    virtual void SetStats(const SkillDataController& skills) = 0;
  };
  /// The mine: its damage.
  struct Skill_01_Assign : Skill_Assign {
    Handle<Label> damageLabel;
    const char* BlockName() const override { return "Skill_01"; }
    void Assign(Entity& block) override;
    void SetStats(const SkillDataController& skills) override;
  };
  /// The freezing burst: its freeze time and the size of its area.
  struct Skill_02_Assign : Skill_Assign {
    Handle<Label> freezeTimeLabel;
    Handle<Label> radiusEffectLabel;
    const char* BlockName() const override { return "Skill_02"; }
    void Assign(Entity& block) override;
    void SetStats(const SkillDataController& skills) override;
  };
  /// The airstrike: its damage per rocket and the width of its target zone.
  struct Skill_03_Assign : Skill_Assign {
    Handle<Label> damageLabel;
    Handle<Label> rangeLabel;
    const char* BlockName() const override { return "Skill_03"; }
    void Assign(Entity& block) override;
    void SetStats(const SkillDataController& skills) override;
  };

  /// The three blocks, skill "01" first.
  std::vector<std::unique_ptr<Skill_Assign>> listSkillAssign;
  bool isAssign = false;

  SkillPanelController();

  static void Describe(ClassInfo<SkillPanelController>& c);
  void Awake() override { AssignObject(); }

  /// Looks the blocks' parts up (once).
  void AssignObject();
  /// The menu opened the panel: refresh it.
  void OnOpen();
  /// Icon, cooldown, values, progress, price and button of every block.
  void SetInfo();
  /// A block's upgrade button was pressed (`button`'s grandparent is the block, "Skill_" + id).
  void UpgradeSkillButton_OnClick(Entity* button);
  /// One more step of the skill `skillID` may be bought now: it is unlocked, fewer than kMaxUpgrade
  /// steps are bought and the gems held pay it.
  static bool CanBuy(std::string_view skillID);
  /// Buys that step when CanBuy allows it (the gems are paid); true when it was bought. The block
  /// buttons buy through it, and so does anything else that spends gems on skills.
  static bool BuyStep(std::string_view skillID);
  /// A dimmed upgrade button was pressed (`area`, the touch area behind it, sits as deep as the
  /// button): the block's "RefusedLabel" says why for a while. Nothing for a skill not reached
  /// yet: its block already says at which level it comes.
  void UpgradeRefused_OnClick(Entity* area);
  /// Enables the block's button when the player holds `requireGem` gems, fewer than kMaxUpgrade
  /// steps are bought and the skill is unlocked; returns whether it did.
  bool SetUpgradeButton(int requireGem, Skill_Assign& panel, int currentUpgradeProgress, bool isUnlock);
};

}  // namespace lh
