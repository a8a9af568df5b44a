#pragma once
// A projectile of a unit. The unit creates it from its kind's template under the battle's gameplay
// root, sets its damage and critical flag and places it at its spawn point; it then flies to the
// right along its own x axis, hits the first enemy it touches (an entity tagged "Enemy") with its
// damage, and plays its impact state, or it is destroyed once it is beyond local x 1280 of the
// gameplay root. It never hurts units. The firing unit may also give it a lifetime.
//
// A projectile that hits without an impact state stays where it hit, motionless and without a
// collider, until its lifetime ends.
//
// Template (resources/Templates/Bullets/Bullet_<id>[_Upgrade].xml): a root with a BoxCollider, an
// Animator (the flight state and the impact state) and this component or a kind of it. A volley
// carrier's children are projectiles marked `isChild`, which take the carrier's damage when they begin.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Animator;
class Entity;

class BulletController : public Component {
 public:
  enum class Movement { Fixed = 0, Move = 1 };

  /// Local x of the gameplay root beyond which a projectile is gone, virtual pixels.
  static constexpr float kOutOfScreenX = 1280;

  // What the flight reads every frame comes first, after the engine's own fields: a battle has
  // thousands of projectiles in flight.
  /// World units per second along the projectile's own x axis.
  float moveSpeed = 0;
  Movement movement = Movement::Move;
  /// Set on the first hit; stops the movement.
  bool isHitEnemy = false;

  // Template values (damage and isCrit are set by the firing unit).
  /// Hit points an enemy loses on a hit (twice that when critical).
  float damage = 0;
  bool isCrit = false;
  /// Id of the firing unit's kind, set by the unit (a volley's projectiles take the carrier's); the
  /// battle's debrief counts the damage and kills for it.
  std::string unitID;
  /// Part of a volley: takes `damage` from the carrier (the parent entity) when it begins.
  bool isChild = false;
  bool autoPlayAnimation = false;
  /// The flight state.
  std::string animationName;
  bool playAnimationWhenHitZombie = false;
  /// The impact state, played on a hit; the projectile is destroyed when it has played through.
  std::string animationNameWhenHitZombie;
  bool isPlaySoundWhenHitEnemy = false;
  /// Impact sound, under "Audios/Sounds/".
  std::string soundName;

  Handle<Animator> animator;

  static void Describe(ClassInfo<BulletController>& c);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnContactEnter(Entity& other) override;
  void OnTriggerEnter(Entity& other) override;

  virtual void OnBegin() {}
  virtual void OnTick() {}
  /// Contact with `other`: an enemy is hit once.
  virtual void CollisionController(Entity& other);

  /// Plays the flight state when the template asks for it.
  void CheckAutoAnimation();
  void MovementController();
  /// Destroys the projectile once it is beyond local x 1280 of the gameplay root.
  void CheckOutOfScreen();
  /// Restarts the animator state and runs `completion` once it has played through.
  void PlayAnimation(std::string_view animationClipName, std::function<void()> completion = {});

 protected:
  /// The projectile's x in the frame of the gameplay root (its own parent's frame outside a battle).
  float BattleLocalX() const;
  /// Moves the projectile by `distance` world units along its own x axis.
  void MoveAlongX(float distance);
  /// Destroys the projectile's own collider: no further contacts.
  void DropCollider();
};

}  // namespace lh
