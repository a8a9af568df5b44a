#pragma once
// An enemy (the game calls them zombies): walks left along its lane, stops to strike the first unit
// within its reach, takes hits from projectiles and skills, can be frozen, and either dies (dropping
// gold and fading out) or escapes through the left edge, which loses the battle.
//
// Three repeating ticks drive it, all owned by the component and called through the virtuals so a
// variant's override runs: the walk tick and the attack tick every `timeUpdate` (0.2 s), the health
// tick every `timeUpdate` / 10 (0.02 s), each first after `timeUpdate`. Per frame it moves, pauses
// its animator while frozen, and after all per-frame work swaps its sprite for the current action.
//
// The wave spawner sets `status.CurrentLane` right after creating the enemy and registers it in the
// lane's list; the enemy takes its stats (`data`) from the enemy table, grown for the current level,
// when it begins. Projectiles and skills call GetHit; the freeze skill sends "GetFreeze" with the
// freeze time in seconds.
//
// Template (resources/Templates/Characters/Enemies/Enemy_<id>.xml): the root tagged "Enemy" with an
// Animator (states "Idle", "Walk", "Attack", "Dead"), a BoxCollider and this component (or a variant)
// with its `enemyID`; a descendant "Sprite" with a SpriteRenderer; a direct child named `weaponName`
// tagged "WeaponEnemy" with a trigger collider (a unit it touches takes `data.Damage`). The overlay
// "Characters/Enemies/General" brings the "HealthBar" slider and the "FreezeEffect" picture.

#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "battle/BattleDebrief.h"
#include "battle/CharacterController.h"
#include "data/EnemyDataController.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Handle.h"

namespace lh {

class Entity;
class Slider;
class Template;

class EnemyController : public CharacterController {
  // The fields read every frame come first, right after the character's own, with the public state
  // that follows: a battle has thousands of enemies, and each frame pass then reads two or three
  // cache lines of each controller rather than seven.
 private:
  /// The health ratio the bar last settled on (NaN before the first tick).
  float barSettledAt_ = std::numeric_limits<float>::quiet_NaN();

 public:
  /// Live state of the enemy.
  struct Status {
    /// Hit points left; starts at data.Health and may go below 0.
    float CurrentHealth = 0;
    /// Lane number (1-based), set by the wave spawner right after creation.
    int CurrentLane = 0;
    /// A unit is within reach (recomputed every attack tick).
    bool IsCanAttack = false;
    /// A strike is in progress: no walking, no walk tick.
    bool IsAttacking = false;
    /// Frozen: no movement, no walk or attack tick, animation paused.
    bool IsFreezing = false;
    bool IsBurning = false;
    bool IsElectricShock = false;
    bool IsEscaped = false;
  };

  /// The current action; SetActionStatus keeps exactly one set (or none for an unknown name).
  struct Action {
    bool Idle = false;
    bool Walk = false;
    bool Attack = false;
    bool Dead = false;
  };

  /// Start value of the attack countdown, before AttackSpeed shortens it.
  static constexpr float maxTimeToAttack = 7.0f;
  /// Floor of the attack countdown's start value.
  static constexpr float minTimeToAttack = 0.2f;
  /// Seconds from the enemy's begin to the test whether the player meets its kind for the first time.
  static constexpr float firstMeetingDelay = 2.5f;
  /// Seconds the enemy-info tutorial started by a first meeting stays before it ends by itself.
  static constexpr float enemyInfoTutorialTime = 10.0f;
  /// Seconds of attack countdown each point of AttackSpeed takes off its start value.
  static constexpr float attackSpeedStep = 0.1f;
  /// Walking speed per point of MoveSpeed, world units per second (leftwards).
  static constexpr float walkSpeedPerPoint = 0.006f;
  /// Draw order of an enemy at local y 0; an enemy lower on the screen (higher y, virtual pixels)
  /// draws over those above it, and every enemy under the units.
  static constexpr int sortingOrderAtTop = -990;
  /// Speed of the walk animation (1 is as drawn).
  static constexpr float walkAnimationSpeed = 0.8f;
  /// Seconds into a strike when the weapon goes live, and how many seconds it stays live.
  static constexpr float weaponLiveFrom = 0.3f;
  static constexpr float weaponLiveFor = 0.2f;
  /// Health the bar slides down by per second, in whole bars.
  static constexpr float barSlideSpeed = 2.0f;

  // State.
  Status status;
  Action action;
  /// Set once the enemy died or escaped; every tick and action then does nothing.
  bool stopAllAction = false;
  /// False until the first strike has started: the first strike does not wait for the countdown.
  bool isFirstAttack = false;
  /// Swap the sprite for the current action every frame (a template value, beside the action the
  /// swap reads).
  bool isAutoSetSprite = true;
  /// Attack countdown; the attack tick takes 15 × frame time from it.
  float timeToAttack = 0;

  // Template values read every frame.
  /// Period of the walk and attack ticks, seconds; the health tick runs ten times as often.
  float timeUpdate = 0.2f;

  /// Stats of this enemy: the kind's record grown for the current level, taken when it begins.
  EnemyDataController::EnemyData data;

  // The other template values.
  /// Kind id ("01".."09"): keys the enemy table and the sprite folders.
  std::string enemyID;
  /// Name of the weapon child.
  std::string weaponName = "Weapon";

  // The other parts found when the enemy is created.
  /// The descendant named `weaponName`; shown only while a strike is live.
  Handle<Entity> weapon;
  /// Health bar, 0..1; hidden at full health.
  Handle<Slider> healthBar;
  /// The marker template "Characters/Enemies/Critical", shown on a critical hit.
  const Template* critical = nullptr;

  EnemyController() : CharacterController("enemy") {}
  static void Describe(ClassInfo<EnemyController>& c);

  // Engine lifecycle; the character maps the rest onto its hooks.
  void Start() override;
  void Update() override;

  // Operations variants may replace.
  /// The walk tick: walk while no unit is within reach, else stand.
  virtual void WalkController();
  /// The attack tick: reach test, then strike at once the first time and later when the countdown runs out.
  virtual void AttackController();
  /// Reloads the countdown: 7 − 0.1 × AttackSpeed, at least 0.2.
  virtual void SetTimeToAttack();
  /// The health tick: slides the bar, shows it below full health, dies at 0 or less.
  virtual void HealthController();
  /// Takes `damage` hit points, twice that and a marker when `isCrit`. Death comes with the next health tick.
  virtual void GetHit(float damage, bool isCrit);
  /// A hit by `source`: GetHit, then the health it took off is counted for `source`, and `source` is
  /// the killer when this hit brought the health to zero or below first. A dead enemy takes no hits.
  void TakeHit(const HitSource& source, float damage, bool isCrit);
  virtual void Idle();
  virtual void Walk();
  /// Starts a strike when a unit is within reach.
  virtual void Attack();
  /// Dies, once: drops gold, counts the kill, leaves the lane, fades out.
  virtual void Dead();
  /// Creates the gold drops of one death under the battle's gameplay root.
  virtual void DropGoldController();

  // Fixed operations.
  void AssignObject() override;
  void ActionController();
  void CheckIsCanAttack();
  void SpriteController() override;
  /// Clears the four action flags and sets the one named "Idle", "Walk", "Attack" or "Dead".
  void SetActionStatus(std::string_view actionType);
  /// Plays the animator state `animationClipName` unless it is already the current one; `completion`
  /// runs once the state has played through (dropped when the animator is then in a transition).
  void PlayAnimation(std::string_view animationClipName, std::function<void()> completion = {});
  /// Hides the ice overlay.
  void RemoveAllEffect();
  /// Contact handling: touching "OutOfScreenLeft" is an escape; anything else is ignored.
  void CollisionController(Entity& other) override;

 protected:
  /// "GetHit" message: a plain hit with the damage as the single argument.
  void OnHitMessage(float damage) { GetHit(damage, false); }
  /// Leaves the lane and asks the battle whether it is over.
  void LeaveLaneAndCheckLevelComplete();
  /// The death sound "snd_zombieDead1".."3", drawn at random.
  void PlayDeathSound();
  /// Quest "01" (enemies killed) grows by one, and the battle's debrief counts the kill for the source
  /// of the killing hit, where the enemy fell.
  void CountKill();
  bool& Freezing() override { return status.IsFreezing; }
  std::string SpriteFolder(const char* folder) const override;
  /// Shakes the battle camera for `time` seconds (radius 3, factor 1).
  static void ShakeBattleCamera(float time);

 private:
  /// The source of the hit that first brought the health to zero or below (none before).
  HitSource killer_;
};

}  // namespace lh
