/*
 * Carries the behaviour characters share, calling virtual hooks wherever the kinds differ. The
 * sprite swap remembers the last folder, frame and picture; ShowActionFrame compares against that
 * memory and calls SwapSprite only on a difference. Freezing and fading outlast the call that
 * starts them and finish in a delayed callback or at a tween's end.
 */
#include "battle/CharacterController.h"

#include "core/AudioController.h"
#include "core/EffectController.h"
#include "core/Master.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PictureWidget.h"

namespace lh {

void CharacterController::Awake() {
  AssignObject();
  OnCreate();
}

void CharacterController::LateUpdate() {
  SpriteController();
  OnLateTick();
}

void CharacterController::OnContactEnter(Entity& other) { CollisionController(other); }
void CharacterController::OnTriggerEnter(Entity& other) { CollisionController(other); }

void CharacterController::GetFreeze(float timeFreeze) {
  PlaySound("snd_freeze", kFreezeVolume);
  PictureWidget* ice = freezeEffect.Get();
  if (ice) ice->GetEntity().SetActive(true);
  // Set even without an ice overlay or effect service, so being frozen does not depend on its
  // picture.
  Freezing() = true;
  if (EffectController* effect = Master::Effect.Get(); effect && ice) effect->Fill(ice, kFreezeFillTime, 0, 1, nullptr);
  Master::WaitAndDo(
      timeFreeze,
      [this] {
        Freezing() = false;
        // Nothing in this method slows the animator; a kind that does so for the freeze gets
        // normal speed back here.
        SetAnimatorSpeed(1.0f);
        if (PictureWidget* overlay = freezeEffect.Get()) overlay->GetEntity().SetActive(false);
      },
      &GetEntity(), false);
}

void CharacterController::SwapSprite(SpriteRenderer& renderer, const char* folder, const std::string& frame,
                                     bool otherPictures) {
  // The folder is compared by address, so equal text stored elsewhere only costs another lookup. A
  // null shownFrames_ makes the lookup run again on the next call.
  if (otherPictures || folder != shownFolder_ || !shownFrames_) {
    auto* store = GetWorld().GetSystem<SpriteStore>();
    shownFrames_ = store ? &store->Frames(SpriteFolder(folder)) : nullptr;
    shownFolder_ = folder;
  }
  shownFrame_ = &frame;
  if (shownFrames_) renderer.SetSprite(shownFrames_->Find(frame));
  // Read back from the renderer, so if other code changes the picture, the next ShowActionFrame
  // notices and swaps again.
  shownSprite_ = renderer.GetSprite();
}

void CharacterController::SetAnimatorSpeed(float speed) {
  if (Animator* a = animator.Get()) a->speed = speed;
}

void CharacterController::FadeOutAndDestroy() {
  // The fade ends later, when the character may already be gone; the handle then gives null and
  // nothing is destroyed twice.
  Handle<Entity> self = &GetEntity();
  auto destroy = [self] {
    if (Entity* e = self.Get()) e->GetWorld().Destroy(*e);
  };
  if (SpriteRenderer* renderer = spriteRenderer.Get()) {
    Tween::Alpha(*renderer, 0, kFadeOutTime).OnComplete(destroy);
  } else {
    destroy();
  }
}

void CharacterController::PlaySound(const std::string& soundName, float volume) {
  if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(soundName, volume);
}

Entity& CharacterController::RequirePart(std::string_view name) {
  Entity& self = GetEntity();
  Entity* child = Master::GetChildByName(&self, name);
  // Throwing here lets callers use the returned reference without a null test.
  if (!child)
    throw DataError(self.Name(), 0, std::string(name),
                    std::string("the ") + kind_ + " has no part named '" + std::string(name) + "'");
  return *child;
}

}  // namespace lh
