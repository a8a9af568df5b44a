/*
 * Blocks the player's unit cards while the enemy stands at or left of jamX. AttackController,
 * called by the base class's repeating tick, sets IsCanAttack from the position alone; the base
 * WalkController reads the same flag and stops the walk. Signal, sound and the block flag in
 * GameplayController follow it on each tick.
 */
#include "battle/enemies/Enemy09.h"

#include "battle/GameplayController.h"
#include "core/Master.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace lh {

void Enemy09::OnCreate() { audioSource = GetEntity().GetComponent<AudioSource>(); }

void Enemy09::OnBegin() {
  Entity* signal = weapon.Get();
  SpriteRenderer* picture = signal ? signal->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
  // The signal loops for the jammer's whole life; the overlay carries the frame steps, as it lives
  // exactly as long as the jammer does.
  Master::PlayAnimation(picture, "Textures/Characters/Enemies/Enemy_09/Wifi", 0, 9, 0.05f, true, nullptr,
                        general.Get());
}

void Enemy09::OnTick() {
  if (Master::isLevelComplete || GetWorld().GetTime().TimeScale() == 0) StopSound();
}

void Enemy09::AttackController() {
  if (stopAllAction) return;
  status.IsCanAttack = GetEntity().LocalPosition().x <= jamX;

  if (Entity* signal = weapon.Get()) signal->SetActive(status.IsCanAttack);
  SetBlockUnitSelect(status.IsCanAttack);

  if (status.IsCanAttack && !isPlayedSound && !Master::isLevelComplete) {
    if (AudioSource* source = audioSource.Get()) source->Play();
    isPlayedSound = true;
  }
  if (!status.IsCanAttack) StopSound();

  // Comes last so that a freeze overrides what the lines above have just switched on.
  if (status.IsFreezing) {
    if (Entity* signal = weapon.Get()) signal->SetActive(false);
    StopSound();
    SetBlockUnitSelect(false);
  }
}

void Enemy09::Dead() {
  if (AudioSource* source = audioSource.Get()) source->Stop();
  EnemyController::Dead();
  // By now the base Dead has set stopAllAction, so AttackController cannot raise the block again.
  SetBlockUnitSelect(false);
}

void Enemy09::StopSound() {
  if (AudioSource* source = audioSource.Get()) source->Stop();
  // Cleared so that AttackController starts the sound anew when the jam resumes, for instance
  // after a pause.
  isPlayedSound = false;
}

void Enemy09::SetBlockUnitSelect(bool blocked) {
  if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->isBlockUnitSelectByEnemy = blocked;
}

}  // namespace lh
