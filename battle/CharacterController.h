#pragma once
// What enemies and units have in common: the engine's lifecycle mapped onto their hooks, the parts
// every character template brings (the sprite, the animator, the general overlay, the ice overlay),
// freezing, the per-frame sprite swap for the current action, the fade-out at death, and the sound
// and animator calls.
//
// Awake finds the parts (AssignObject) and then runs OnCreate; LateUpdate swaps the sprite
// (SpriteController) after all per-frame work and then runs OnLateTick; every contact and trigger
// goes to CollisionController. Start and Update stay with each kind of character.

#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/DataError.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"

namespace lh {

class PictureWidget;

class CharacterController : public Component {
  // The sprite swap's memory comes first, with the parts it reads every frame: a battle has
  // thousands of characters, and the frame pass then reads few cache lines of each.
 private:
  // What the swap showed last, so that an unchanged frame costs no lookup, and the pictures of the
  // action shown, so that a new frame costs no path.
  // The frame's name is kept by address: the names the swap is given (the animator's frames, the
  // pictures' own names) stay in place and unchanged for the store's life, so the same address is
  // the same frame, and an unchanged frame costs no string compare.
  const char* shownFolder_ = nullptr;
  SpriteStore::FolderFrames* shownFrames_ = nullptr;
  const Sprite* shownSprite_ = nullptr;
  const std::string* shownFrame_ = nullptr;

 public:
  // Parts read every frame, found when the character is created.
  Handle<SpriteRenderer> spriteRenderer;

 private:
  // Here so that the animator's handle below starts a cache line of its own, as the frame passes
  // read it: a handle split over two lines costs two misses per character and frame.
  const char* kind_;

 public:
  Handle<Animator> animator;
  /// The overlay made from the kind's "General" template under the character.
  Handle<Entity> general;
  /// The ice overlay shown while frozen.
  Handle<PictureWidget> freezeEffect;

  /// Seconds of the ice overlay's fill when a freeze starts.
  static constexpr float kFreezeFillTime = 0.6f;
  /// Volume of the freeze sound (0..1).
  static constexpr float kFreezeVolume = 0.7f;
  /// Seconds a dead character takes to fade out before it is destroyed.
  static constexpr float kFadeOutTime = 1.0f;

  // Engine lifecycle, mapped onto the hooks below.
  void Awake() override;
  void LateUpdate() override;
  void OnContactEnter(Entity& other) override;
  void OnTriggerEnter(Entity& other) override;

  // Hooks each kind may fill; empty here.
  /// After the parts are found.
  virtual void OnCreate() {}
  /// After the kind's begin steps.
  virtual void OnBegin() {}
  /// After the kind's per-frame work.
  virtual void OnTick() {}
  /// After the sprite swap.
  virtual void OnLateTick() {}

  /// Finds the parts of the template; a template without one cannot work (DataError).
  virtual void AssignObject() = 0;
  /// Swaps the sprite for the current action, once per frame.
  virtual void SpriteController() = 0;
  /// Handles a contact or trigger with `other`.
  virtual void CollisionController(Entity& other) = 0;

  /// Frozen for `timeFreeze` seconds of game time: the freeze sound, the ice overlay, and the
  /// animator back at normal speed when it ends. Each freeze ends on its own: a second one does not
  /// lengthen the first.
  virtual void GetFreeze(float timeFreeze);

 protected:
  /// `kind` names the character in the problems of its template ("enemy", "unit").
  explicit CharacterController(const char* kind) : kind_(kind) {}

  /// The flag in the kind's live state that tells it is frozen.
  virtual bool& Freezing() = 0;
  /// Path of the pictures of action `folder` in the sprite store.
  virtual std::string SpriteFolder(const char* folder) const = 0;

  /// Shows on `renderer` the frame the animator is at, from the pictures of the action `folder`
  /// (a name that outlives the call). The pictures are looked up again only when the action changed
  /// or `otherPictures` says the character now wears another set of them.
  /// Written here so that the frame of each character that changed nothing costs no call.
  void ShowActionFrame(SpriteRenderer& renderer, const char* folder, bool otherPictures) {
    const std::string& frame = FrameDue(renderer);
    if (!otherPictures && folder == shownFolder_ && shownFrames_ && &frame == shownFrame_ &&
        renderer.GetSprite() == shownSprite_)
      return;
    SwapSprite(renderer, folder, frame, otherPictures);
  }
  /// Sets the animator's speed, when there is an animator.
  void SetAnimatorSpeed(float speed);
  /// Fades the sprite out, then destroys the character.
  void FadeOutAndDestroy();
  /// Plays `soundName` through the audio service; volume −1 is the service's default.
  static void PlaySound(const std::string& soundName, float volume);

  /// The descendant `name` of the character (inactive ones included).
  Entity& RequirePart(std::string_view name);
  /// The component T of `entity`, which the template names `what`.
  template <class T>
  static T& RequireComponent(Entity& entity, std::string_view what) {
    T* component = entity.GetComponent<T>();
    if (!component)
      throw DataError(entity.Name(), 0, std::string(what), "'" + entity.Name() + "' lacks its " + std::string(what));
    return *component;
  }

 private:
  /// The frame the animator is at, else the name of the picture shown, else "". Compared by
  /// reference: both names outlive the swap, and the folder's table finds them by address.
  const std::string& FrameDue(const SpriteRenderer& renderer) const {
    static const std::string kNoFrame;
    const std::string* frame = nullptr;
    if (const Animator* a = animator.Get()) frame = &a->CurrentFrameName();
    if ((!frame || frame->empty()) && renderer.GetSprite()) frame = &renderer.GetSprite()->name;
    return frame ? *frame : kNoFrame;
  }
  /// Shows `frame` of the action `folder`, looking the folder up again when it or the set changed.
  void SwapSprite(SpriteRenderer& renderer, const char* folder, const std::string& frame, bool otherPictures);
};

}  // namespace lh
