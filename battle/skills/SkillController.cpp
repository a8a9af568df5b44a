/*
 * Maps the engine's component callbacks onto the hooks a skill overrides, so a skill implements
 * OnBegin, OnTick or CollisionController and leaves the callbacks alone. Solid contacts and
 * triggers end in the same hook. The helpers look up their controller on each call and do nothing
 * when it is absent.
 */
#include "battle/skills/SkillController.h"

#include "core/AudioController.h"
#include "core/EffectController.h"
#include "core/Master.h"
#include "core/TouchController.h"
#include "data/QuestDataController.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"

namespace lh {

void SkillController::Describe(ClassInfo<SkillController>& c) { c.Field("skillID", &SkillController::skillID); }

void SkillController::Awake() { OnCreate(); }

void SkillController::Start() {
  if (const SkillDataController* skills = Master::SkillData.Get())
    if (const SkillDataController::SkillData* record = skills->GetSkillDataByID(skillID)) data = *record;
  // Runs after the record is copied, so an OnBegin can already read data; with no matching record,
  // data keeps its defaults.
  OnBegin();
}

void SkillController::Update() { OnTick(); }
void SkillController::LateUpdate() { OnLateTick(); }
void SkillController::OnContactEnter(Entity& other) { CollisionController(other); }
void SkillController::OnTriggerEnter(Entity& other) { CollisionController(other); }

void SkillController::OnDestroy() {
  // A repeat can hold a bare pointer to its component, as the airplane's DropRocket does, so it
  // must end with the component.
  GetWorld().GetScheduler().CancelRepeats(*this);
  GetWorld().GetScheduler().StopRoutines(GetEntity());
}

Entity& SkillController::Root() const {
  Entity* parent = GetEntity().Parent();
  return parent ? *parent : GetEntity();
}

void SkillController::FollowFinger() {
  if (const TouchController* touch = Master::Touch.Get()) Root().SetPosition(touch->mousePositionGameplay);
}

void SkillController::CountQuest(const char* questID) {
  if (QuestDataController* quests = Master::QuestData.Get()) quests->IncreaseProgressValue(questID, 1, true);
}

void SkillController::PlaySound(const std::string& soundName, float volume) {
  if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(soundName, volume);
}

void SkillController::ShakeAllCameras() {
  if (EffectController* effect = Master::Effect.Get()) effect->ShakeCamera(5, 0.3f, 3, 1);
}

}  // namespace lh
