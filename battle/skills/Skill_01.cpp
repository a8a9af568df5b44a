/*
 * Carries a mine from aiming to explosion, with isBuildInPosition and the collider as its state.
 * OnBegin switches the collider off, Set switches it on over a build position, and
 * CollisionController acts only on a laid mine that still has its collider. Released elsewhere,
 * the mine destroys its own root.
 */
#include "battle/skills/Skill_01.h"

#include "battle/LaneController.h"
#include "battle/enemies/EnemyController.h"
#include "core/Master.h"
#include "core/TouchController.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace lh {

void Skill_01::OnBegin() {
  Entity& self = GetEntity();
  spriteRenderer = self.GetComponentInChildren<SpriteRenderer>(true);
  boxCollider = self.GetComponent<BoxCollider>();
  if (BoxCollider* box = boxCollider.Get()) box->SetEnabled(false);
  Master::PlayAnimation(spriteRenderer.Get(), kFrames, 0, 19, kFrameTime, true, nullptr, &self);
}

void Skill_01::OnChoosingPosition() {
  FollowFinger();
  if (LaneController* lanes = Master::Lane.Get()) lanes->ChangeColorPosition();
}

bool Skill_01::Set() {
  LaneController* lanes = Master::Lane.Get();
  if (const TouchController* touch = Master::Touch.Get()) {
    // A copy of the touch list, so the loop does not depend on the list staying unchanged while a
    // position is taken.
    const auto hits = touch->listEntitiesAtMousePosition;
    for (const Handle<Entity>& hit : hits) {
      Entity* position = hit.Get();
      if (!position || !position->CompareTag("UnitPosition")) continue;
      isBuildInPosition = true;
      if (lanes) lanes->SetUnitAtPosition(position, &GetEntity());
      Tween::Move(GetEntity(), position->Position(), 0.3f);
      CountQuest("03");
      if (BoxCollider* box = boxCollider.Get()) box->SetEnabled(true);
    }
  }
  // Called on both outcomes, laid or cancelled, since aiming has changed the look of the positions
  // either way.
  if (lanes) lanes->HideUnitPosition();
  if (!isBuildInPosition) {
    GetWorld().Destroy(Root());
    return false;
  }
  return true;
}

void Skill_01::CollisionController(Entity& other) {
  // The handle test turns away further contacts once the collider has been destroyed below.
  if (!isBuildInPosition || !other.CompareTag("Enemy") || !boxCollider) return;
  PlaySound("snd_explosion", -1);
  GetWorld().Destroy(*boxCollider);  // it explodes once
  if (const SkillDataController* skills = Master::SkillData.Get())
    if (EnemyController* enemy = other.GetComponent<EnemyController>()) enemy->TakeHit(HitSource::Skill("01"), skills->skill_01_data.Damage, false);
  ShakeAllCameras();
  // The callback runs after the explosion frames; it holds a handle, not a pointer, so it does
  // nothing if the root has gone by then.
  Handle<Entity> root = &Root();
  Master::PlayAnimation(spriteRenderer.Get(), kFrames, 20, 32, kFrameTime, false,
                        [root] {
                          if (Entity* r = root.Get()) r->GetWorld().Destroy(*r);
                        },
                        &GetEntity());
}

}  // namespace lh
