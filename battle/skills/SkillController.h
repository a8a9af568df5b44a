#pragma once
// A skill: one of the player's three area attacks, fired from its card. The card makes the skill's
// template under the battle's skills root at the finger, calls OnChoosingPosition every frame while
// the finger is held (the skill follows it and shows where it would act) and Set when the finger is
// lifted: true when the skill was used (the card then cools down), false when it cancelled itself.
//
// Each skill template has a root entity and, below it, the entity carrying the controller; "the
// root" is the controller entity's parent. Effective values (damage, freeze time, radius, range)
// are read from the skill store's effective records at the moment they are needed, so bought
// upgrades count from the next use.

#include <string>

#include "data/SkillDataController.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Entity;
class SpriteRenderer;

class SkillController : public Component {
 public:
  /// Skill id ("01", "02", "03"; the airstrike's parts "03_Airplane", "03_Rocket"), template value.
  std::string skillID;
  /// The table's record of the skill, taken when it begins (empty for the airstrike's parts).
  SkillDataController::SkillData data;
  Handle<SpriteRenderer> spriteRenderer;

  static void Describe(ClassInfo<SkillController>& c);

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnContactEnter(Entity& other) override;
  void OnTriggerEnter(Entity& other) override;
  void OnDestroy() override;

  virtual void OnCreate() {}
  virtual void OnBegin() {}
  virtual void OnTick() {}
  virtual void OnLateTick() {}
  /// The finger was lifted: true when the skill was used.
  virtual bool Set() { return true; }
  /// The finger is held: follow it and show where the skill would act.
  virtual void OnChoosingPosition() {}
  virtual void CollisionController(Entity& other) {}

  /// The root of the skill: the controller entity's parent (the entity itself when it has none).
  Entity& Root() const;

 protected:
  /// Puts the root at the finger's position in the battle.
  void FollowFinger();
  /// Grows the progress of quest `questID` by one, beyond its required value if need be.
  static void CountQuest(const char* questID);
  static void PlaySound(const std::string& soundName, float volume);
  /// Shakes every camera for 0.3 s (radius 3, factor 1), as exploding skills do.
  static void ShakeAllCameras();
};

}  // namespace lh
