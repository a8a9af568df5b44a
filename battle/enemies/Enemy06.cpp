/*
 * Turns the end of the strike into the enemy's own death. Attack's completion shows the blast and
 * then calls Dead; an enemy shot down gets there from HealthController instead, without a blast.
 */
#include "battle/enemies/Enemy06.h"

#include "battle/LaneController.h"
#include "battle/GameplayController.h"
#include "core/Master.h"
#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

namespace lh {

// Start calls this after ActionController has filled the countdown, so the zero stands until
// Attack sets it again.
void Enemy06::OnBegin() { timeToAttack = 0; }

void Enemy06::Attack() {
  if (stopAllAction || !status.IsCanAttack) return;
  if (Animator* a = animator.Get()) a->speed = 0.7f;
  SetActionStatus("Attack");
  SetTimeToAttack();
  PlayAnimation("Attack", [this] {
    if (stopAllAction) return;  // shot down during the swing: no blast
    ShakeBattleCamera(0.2f);
    PlaySound("snd_explosion", -1);
    if (Entity* blast = weapon.Get()) blast->SetActive(true);
    Dead();
  });
}

// Unlike the base version this leaves the weapon alone: hiding it here would put out the blast
// that Attack has just shown.
void Enemy06::Dead() {
  if (stopAllAction) return;
  stopAllAction = true;
  if (Entity* g = general.Get()) g->SetActive(false);
  SetActionStatus("Dead");
  if (LaneController* lane = Master::Lane.Get()) lane->RemoveCharacterAtLane(status.CurrentLane, &GetEntity());
  if (BoxCollider* box = GetEntity().GetComponent<BoxCollider>()) GetWorld().Destroy(*box);
  DropGoldController();
  PlayDeathSound();
  CountKill();
  if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->CheckLevelComplete();
  PlayAnimation("Dead", [this] {
    if (Entity* blast = weapon.Get()) blast->SetActive(false);
    FadeOutAndDestroy();
  });
}

}  // namespace lh
