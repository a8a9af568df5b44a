/*
 * Drives a projectile from its start to its impact. Start plays the flight state, lets a volley
 * child copy its carrier's values and calls the OnBegin hook; Update then checks the screen limit,
 * moves the projectile and calls OnTick. Contacts and triggers both end in CollisionController,
 * which kinds may override. In the base version the first hit sets isHitEnemy, which stops the
 * base movement and turns later contacts away.
 */
#include "battle/bullets/BulletController.h"

#include <cmath>
#include <utility>

#include "battle/GameplayController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/AnimationEnd.h"
#include "core/AudioController.h"
#include "core/Master.h"
#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

namespace lh {

void BulletController::Describe(ClassInfo<BulletController>& c) {
  c.Field("damage", &BulletController::damage);
  c.Field("isCrit", &BulletController::isCrit);
  c.Field("isChild", &BulletController::isChild);
  c.Field("autoPlayAnimation", &BulletController::autoPlayAnimation);
  c.Field("animationName", &BulletController::animationName);
  c.Field("playAnimationWhenHitZombie", &BulletController::playAnimationWhenHitZombie);
  c.Field("animationNameWhenHitZombie", &BulletController::animationNameWhenHitZombie);
  c.Field("movement", &BulletController::movement);
  c.Field("moveSpeed", &BulletController::moveSpeed);
  c.Field("isPlaySoundWhenHitEnemy", &BulletController::isPlaySoundWhenHitEnemy);
  c.Field("soundName", &BulletController::soundName);
}

void BulletController::Awake() { animator = GetEntity().GetComponent<Animator>(); }

void BulletController::Start() {
  CheckAutoAnimation();
  if (isChild) {
    Entity* carrier = GetEntity().Parent();
    if (const BulletController* parent = carrier ? carrier->GetComponent<BulletController>() : nullptr) {
      damage = parent->damage;
      unitID = parent->unitID;
    }
  }
  // Comes last so that a kind's OnBegin already sees the damage and unit id taken from the
  // carrier.
  OnBegin();
}

void BulletController::Update() {
  CheckOutOfScreen();
  // CheckOutOfScreen may just have destroyed the projectile; it must not move or run its kind's
  // OnTick after that.
  if (GetEntity().IsDestroyed()) return;
  MovementController();
  OnTick();
}

void BulletController::OnContactEnter(Entity& other) { CollisionController(other); }
void BulletController::OnTriggerEnter(Entity& other) { CollisionController(other); }

void BulletController::CheckAutoAnimation() {
  if (autoPlayAnimation) PlayAnimation(animationName);
}

void BulletController::MovementController() {
  // Scaling by the frame time keeps the speed independent of the frame rate: 600 units per second
  // over 0.02 s is a step of 12.
  if (movement == Movement::Move && !isHitEnemy) MoveAlongX(moveSpeed * GetWorld().GetTime().DeltaTime());
}

void BulletController::CheckOutOfScreen() {
  if (BattleLocalX() > kOutOfScreenX) GetWorld().Destroy(GetEntity());
}

void BulletController::CollisionController(Entity& other) {
  if (isHitEnemy || !other.CompareTag("Enemy")) return;
  // Set before the damage is dealt, so that a further contact fails the test above and cannot hit
  // twice.
  isHitEnemy = true;
  DropCollider();
  if (EnemyController* enemy = other.GetComponent<EnemyController>()) enemy->TakeHit(HitSource::Unit(unitID), damage, isCrit);
  if (!playAnimationWhenHitZombie) return;
  if (isPlaySoundWhenHitEnemy) {
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(soundName, -1);
  }
  // The completion runs when the impact state has ended, and the entity may be gone by then, so it
  // keeps a handle and checks it.
  Handle<Entity> self = &GetEntity();
  PlayAnimation(animationNameWhenHitZombie, [self] {
    if (Entity* e = self.Get()) e->GetWorld().Destroy(*e);
  });
}

void BulletController::PlayAnimation(std::string_view animationClipName, std::function<void()> completion) {
  PlayAndWatchEnd(animator.Get(), GetEntity(), animationClipName, std::move(completion));
}

float BulletController::BattleLocalX() const {
  const Entity& self = GetEntity();
  const GameplayController* gameplay = Master::Gameplay.Get();
  const Entity* root = gameplay ? gameplay->gameplayRoot.Get() : nullptr;
  if (root) return root->InverseTransformPoint(self.Position()).x;
  return self.LocalPosition().x;
}

void BulletController::MoveAlongX(float distance) {
  if (distance == 0) return;
  Entity& self = GetEntity();
  // std::cos and std::sin take radians. A rotation of 90 degrees gives the direction (0, 1), so a
  // distance of 12 adds 12 to y.
  const float radians = self.WorldRotation() * 3.14159265358979f / 180.0f;
  self.SetPosition(self.Position() + Vec2{std::cos(radians), std::sin(radians)} * distance);
}

void BulletController::DropCollider() {
  if (BoxCollider* box = GetEntity().GetComponent<BoxCollider>()) GetWorld().Destroy(*box);
}

}  // namespace lh
