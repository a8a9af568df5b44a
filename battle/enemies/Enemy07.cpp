/*
 * Spreads the death over three stages. Dead stops the enemy, settles gold, kill count and level
 * check at once and plays the death clip; the end of the clip starts the fuse; the fuse calls
 * Burst, which swaps the body for the explosion and destroys the entity after the last frame.
 * stopAllAction lets only the first call of Dead through.
 */
#include "battle/enemies/Enemy07.h"

#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "core/Master.h"
#include "engine/core/DataError.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"

namespace lh {

void Enemy07::OnCreate() {
  Entity* burst = Master::GetChildByName(&GetEntity(), "Explosion");
  if (!burst) throw DataError(GetEntity().Name(), 0, "Explosion", "the bloater has no explosion");
  explosion = burst;
  burst->SetActive(false);
}

void Enemy07::Dead() {
  if (stopAllAction) return;
  stopAllAction = true;
  RemoveAllEffect();
  // Only the bar and the ice are hidden, not the whole overlay as in the base Dead.
  if (Slider* bar = healthBar.Get()) bar->GetEntity().SetActive(false);
  SetActionStatus("Dead");
  if (LaneController* lane = Master::Lane.Get()) lane->RemoveCharacterAtLane(status.CurrentLane, &GetEntity());
  if (BoxCollider* box = GetEntity().GetComponent<BoxCollider>()) GetWorld().Destroy(*box);
  DropGoldController();
  PlayDeathSound();
  CountKill();
  if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->CheckLevelComplete();
  PlayAnimation("Dead", [this] {
    PlaySound("snd_countdownBomb", 0.25f);
    // The fuse runs on the registry, not on the enemy.
    Handle<Enemy07> self = this;
    // No owner entity is given, so nothing ties the wait to the enemy; the callback therefore goes
    // through a handle and does nothing once the enemy is gone.
    Master::WaitAndDo(
        fuseTime,
        [self] {
          if (Enemy07* e = self.Get()) e->Burst();
        },
        nullptr, false);
  });
}

void Enemy07::Burst() {
  Entity* burst = explosion.Get();
  if (!burst) return;
  burst->SetActive(true);
  if (SpriteRenderer* body = spriteRenderer.Get()) body->GetEntity().SetActive(false);
  ShakeBattleCamera(0.19f);
  PlaySound("snd_explosion", -1);
  Handle<Entity> self = &GetEntity();
  Master::PlayAnimation(
      burst->GetComponentInChildren<SpriteRenderer>(true), "Textures/Effects/Explosion", 0, 11, 0.05f, false,
      [self] {
        if (Entity* e = self.Get()) e->GetWorld().Destroy(*e);
      },
      burst);
}

}  // namespace lh
