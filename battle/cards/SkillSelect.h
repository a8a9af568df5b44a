#pragma once
// A skill card of the battle's card bar. The battle controller makes one per skill when the battle
// starts, gives it the skill's record and its lock, and calls SetInfo. The finger going down on a
// ready card makes the skill under the finger; while the finger is held the skill follows it and
// shows where it would act, and on release the skill decides whether it fires there. A skill that
// fired starts the card's cool-down; one that did not has removed itself. Skill cards cost no gold.
//
// Template (resources/Templates/Skills/SkillSelect.xml): a root with a BoxCollider and this
// component; children "Icon" (SpriteRenderer) and "Countdown" (a radial TextureWidget).

#include "data/SkillDataController.h"
#include "battle/cards/KeyCarry.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Entity;
class PictureWidget;
class SkillController;
class SpriteRenderer;
class Template;

class SkillSelect : public Component {
 public:
  static constexpr const char* kLockIcon = "Textures/Skills/skill_locked";
  /// The skill laid on a build position: its card shows the free positions while it is aimed.
  static constexpr const char* kPositionSkill = "01";

  /// The skill's record, given by the battle controller.
  SkillDataController::SkillData skillData;
  bool isLock = false;
  Handle<SpriteRenderer> icon;
  /// The radial overlay shown during the cool-down.
  Handle<PictureWidget> countdown;
  bool isCountingdown = false;
  bool isSelected = false;
  /// True once the card is active.
  bool isCanSelect = false;
  /// The skill's template.
  const Template* pf_skill = nullptr;
  /// The skill being aimed (its root), or nothing.
  Handle<Entity> skill;

  static void Describe(ClassInfo<SkillSelect>& c);
  void Start() override;
  void OnDestroy() override;

  /// Collects the card's parts, shows the skill (or the lock) and, unlocked, listens to held and
  /// released touches.
  void SetInfo();
  void StartCountdown();

  /// The finger went down on the card: a ready card makes its skill under the finger.
  void OnTouchIn();
  /// Touching listener: the aimed skill follows the finger.
  void OnSkillTouching();
  /// TouchUp listener: the aimed skill fires or cancels itself.
  void OnSkillTouchUp();

  /// A desktop key picks the card up as a press on it would; the skill then follows the pointer
  /// without a held button, and the next click sets it off where it is released. False when the
  /// card cannot be taken now.
  bool PickUpByKey();
  void Update() override;

 private:
  /// The controller of the skill being aimed.
  SkillController* AimedSkill() const;
  KeyCarry keyCarry_;
};

}  // namespace lh
