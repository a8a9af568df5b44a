/*
 * Replaces the base strike with a thrown rock. Attack plays the swing and starts a timer that
 * calls Throw, which shows the rock, slides its collider and plays its frames; the last callback
 * puts everything back. IsAttacking stays true from Attack to that callback, so the enemy stands
 * still even after the swing has returned it to idle.
 */
#include "battle/enemies/Enemy05.h"

#include "core/Master.h"
#include "engine/anim/Animator.h"
#include "engine/core/DataError.h"
#include "engine/core/Entity.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace lh {

namespace {
constexpr const char* kRocks = "Textures/Characters/Enemies/Enemy_05/Attack/Rocks";
}  // namespace

void Enemy05::OnCreate() {
  Entity* collider = Master::GetChildByName(&GetEntity(), "WeaponCollier");
  if (!collider) throw DataError(GetEntity().Name(), 0, "WeaponCollier", "the rock thrower has no rock collider");
  weaponCollider = collider;
  // Read before any throw moves the collider; ResetCollider and the target of each throw both work
  // from it.
  firstPosWeaponCollider = collider->LocalPosition();
  collider->SetActive(false);
}

void Enemy05::Attack() {
  if (stopAllAction || !status.IsCanAttack) return;
  status.IsAttacking = true;
  if (Animator* a = animator.Get()) a->speed = 1.0f;
  SetActionStatus("Attack");
  SetTimeToAttack();
  // The end of the swing only returns to idle; the throw itself clears IsAttacking.
  PlayAnimation("Attack", [this] { Idle(); });
  Master::WaitAndDo(throwDelay, [this] { Throw(); }, &GetEntity(), false);
}

void Enemy05::Throw() {
  // Attack tested both conditions, but throwDelay has passed since, and AttackController has gone
  // on refreshing IsCanAttack.
  if (stopAllAction) return;
  if (!status.IsCanAttack) {
    // The target went away during the swing: no rock.
    status.IsAttacking = false;
    return;
  }
  Entity* collider = weaponCollider.Get();
  Entity* rock = weapon.Get();
  if (!collider || !rock) return;

  PlaySound("snd_enemy05_attack", 0.2f);
  rock->SetActive(true);
  collider->SetActive(true);
  ResetCollider();
  // The target is counted from the rest position, so throws do not drift: from a rest x of 30 the
  // collider heads for -170.
  Tween::LocalMoveX(*collider, firstPosWeaponCollider.x - throwDistance, throwTime);
  SpriteRenderer* picture = rock->GetComponentInChildren<SpriteRenderer>(true);
  if (picture) picture->SetSprite(std::string(kRocks) + "/1");
  ShakeBattleCamera(0.17f);
  Master::PlayAnimation(
      picture, kRocks, 0, 5, 0.045f, false,
      [this] {
        Master::WaitAndDo(
            0.2f,
            [this] {
              ResetCollider();
              if (Entity* c = weaponCollider.Get()) c->SetActive(false);
              if (Entity* w = weapon.Get()) w->SetActive(false);
              status.IsAttacking = false;
            },
            &GetEntity(), false);
      },
      rock);
}

void Enemy05::ResetCollider() {
  Entity* c = weaponCollider.Get();
  if (!c) return;
  Tween::Kill(*c);  // a flight still under way would carry it off again
  c->SetLocalPosition(firstPosWeaponCollider);
}

}  // namespace lh
