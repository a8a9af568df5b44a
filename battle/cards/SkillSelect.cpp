/*
 * Runs a skill card from press to release. SetInfo finds the card's parts and, on an unlocked
 * card, registers the touch listeners that OnDestroy removes. OnTouchIn creates the skill and sets
 * isSelected, OnSkillTouching lets it follow the pointer, and OnSkillTouchUp asks it to fire and
 * clears the selection. The listeners do nothing while isSelected is false, since they are called
 * for touches that did not begin on this card too.
 */
#include "battle/cards/SkillSelect.h"

#include "battle/cards/CardCountdown.h"

#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/skills/SkillController.h"
#include "core/AudioController.h"
#include "core/EffectController.h"
#include "core/Master.h"
#include "core/TouchController.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/PictureWidget.h"

namespace lh {

namespace {
constexpr Color kLockedIcon{1, 1, 1, 0.7f};
}  // namespace

void SkillSelect::Describe(ClassInfo<SkillSelect>& c) {
  c.Field("isLock", &SkillSelect::isLock);
  c.Message("OnTouchIn", &SkillSelect::OnTouchIn);
}

// Looks the template up by the id in skillData, so the record has to be filled in before Start
// runs.
void SkillSelect::Start() {
  isCanSelect = true;
  pf_skill = Master::GetSkillTemplateByID(skillData.SkillID);
}

// The touch listeners are bound to this card and must go with it, or the touch controller would
// keep callbacks to a destroyed object.
void SkillSelect::OnDestroy() {
  if (TouchController* touch = Master::Touch.Get()) {
    touch->RemoveTouchEvent(TouchController::TouchType::Touching, TouchEvent::Of(*this, &SkillSelect::OnSkillTouching));
    touch->RemoveTouchEvent(TouchController::TouchType::TouchUp, TouchEvent::Of(*this, &SkillSelect::OnSkillTouchUp));
  }
  GetWorld().GetScheduler().StopRoutines(GetEntity());
}

void SkillSelect::SetInfo() {
  Entity& self = GetEntity();
  Entity* iconEntity = Master::GetChildByName(&self, "Icon");
  icon = iconEntity ? iconEntity->GetComponent<SpriteRenderer>() : nullptr;
  Entity* overlay = Master::GetChildByName(&self, "Countdown");
  countdown = overlay ? overlay->GetComponent<PictureWidget>() : nullptr;
  if (SpriteRenderer* s = icon.Get()) {
    if (!isLock) {
      s->SetSprite("Textures/Skills/Skill_" + skillData.SkillID + "/Skill_" + skillData.SkillID + "_Icon");
    } else {
      s->SetSprite(kLockIcon);
      s->color = kLockedIcon;
      // Without its Button the lock picture no longer reacts as one.
      if (Button* button = s->GetEntity().GetComponent<Button>()) GetWorld().Destroy(*button);
    }
  }
  if (PictureWidget* c = countdown.Get()) c->GetEntity().SetActive(false);
  if (!isLock) {
    if (TouchController* touch = Master::Touch.Get()) {
      touch->AddTouchEvent(TouchController::TouchType::Touching, TouchEvent::Of(*this, &SkillSelect::OnSkillTouching));
      touch->AddTouchEvent(TouchController::TouchType::TouchUp, TouchEvent::Of(*this, &SkillSelect::OnSkillTouchUp));
    }
  }
}

void SkillSelect::StartCountdown() { StartCardCountdown(*this, countdown.Get(), skillData.TimeCountdown); }

void SkillSelect::OnTouchIn() {
  if (!isCanSelect || isCountingdown || isLock || !Master::isGameStart) return;
  GameplayController* gameplay = Master::Gameplay.Get();
  Entity* root = gameplay ? gameplay->skillsRoot.Get() : nullptr;
  // Leaving before isSelected is set means that a missing root or template counts as a card not
  // taken, which PickUpByKey then reports as false.
  if (!root || !pf_skill) return;
  isSelected = true;
  if (AudioController* audio = Master::Audio.Get()) audio->PlaySound("snd_click", -1);
  if (skillData.SkillID == kPositionSkill) {
    if (LaneController* lanes = Master::Lane.Get()) lanes->ShowUnitPositionsAvailable();
  }
  Entity* made = GetWorld().Instantiate(*pf_skill, root);
  const Camera* camera = gameplay->camera.Get();
  const InputSystem* input = GetWorld().GetSystem<InputSystem>();
  if (camera && input) made->SetPosition(camera->ScreenToWorldPoint(input->PointerWindowPosition()));
  skill = made;
}

// The handle holds the root of the created skill, while its controller may sit on a child. Gives
// null when the skill no longer exists.
SkillController* SkillSelect::AimedSkill() const {
  Entity* root = skill.Get();
  return root ? root->GetComponentInChildren<SkillController>(true) : nullptr;
}

bool SkillSelect::PickUpByKey() {
  // KeyCarry reads isSelected after the press to learn whether the card was taken, so OnTouchIn
  // must leave it false when it refuses.
  return keyCarry_.PickUp([this] { OnTouchIn(); }, [this] { return isSelected; });
}

void SkillSelect::Update() {
  keyCarry_.Update([this] { OnSkillTouching(); }, [this] { return isSelected; });
}

void SkillSelect::OnSkillTouching() {
  if (!isSelected) return;
  if (SkillController* aimed = AimedSkill()) aimed->OnChoosingPosition();
}

void SkillSelect::OnSkillTouchUp() {
  if (!isSelected) return;
  SkillController* aimed = AimedSkill();
  // The cool-down starts when Set reports that the skill fired; a cancelled skill leaves the card
  // ready.
  if (aimed && aimed->Set()) StartCountdown();
  // Cleared whether or not the skill fired. This also ends a key carry at the next Update.
  isSelected = false;
  skill = nullptr;
}

}  // namespace lh
