#pragma once
// A unit: the player's defender on a build position beside a lane. The card bar creates it from its
// kind's template while the player drags a card and activates it when it is dropped on a free
// position. An active unit watches its own lane and fires projectiles at enemies ahead of it within
// its reach; it carries a magazine the player refills by tapping it, can be upgraded once per battle
// by pressing and holding it after enough shots, is hurt by enemy weapons, can be frozen, and dies
// when its health runs out, which counts against the player.
//
// Four repeating ticks drive an active unit, all owned by the component and called through the
// virtuals so a kind's override runs: the shoot tick and the reload tick every 0.2 s, the health tick
// every 0.02 s, the upgrade tick every 0.02 s (first after 0.2 s). Per frame it fills the upgrade bar
// while the player holds it, pauses its animator while frozen, and after all per-frame work swaps its
// sprite for its current action.
//
// The shot countdown starts at maxTimeToShoot − 0.1 × AttackSpeed (at least minTimeToShoot) and
// loses 15 × frame time per 0.2 s tick, so at 60 frames per second it runs down 1.25 per second.
// Reach is in hundredths of a world unit: an enemy counts when it stands level with or to the right
// of the unit and the world distance × 100 is below data.Range.
//
// While it is dragged (not yet active) its collider stays off: it is neither hit by enemy weapons
// nor found under the finger, so the build position under the finger is the one the lanes light up.
//
// Template (resources/Templates/Characters/Units/Unit_<id>.xml): the root tagged "Unit" with an
// Animator (states "Idle", "Shoot", "Reload", "Dead"), a BoxCollider and one of Unit01..Unit08 with
// its `unitID`; the descendants "Sprite" (SpriteRenderer), "NormalSpawnBullet" and
// "UpgradeSpawnBullet". The overlay "Characters/Units/General" brings "HealthShootBar" (holding the
// "HealthBar" and "ShootBar" sliders), "UpgradeBar" (a slider with its own AudioSource),
// "ReloadAlert", "UpgradeAlert", "PriceLabelUpgrade" (a label) and "FreezeEffect" (a picture).

#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "battle/CharacterController.h"
#include "data/UnitDataController.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Handle.h"

namespace lh {

class AudioSource;
class BoxCollider;
class Entity;
class Label;
class Slider;

class UnitController : public CharacterController {
 public:
  /// Live state of the unit.
  struct Status {
    /// Hit points left; starts at data.Health.
    float CurrentHealth = 0;
    /// Shots fired this battle (counts towards the upgrade).
    int CurrentShoot = 0;
    /// Shots left in the magazine; starts at data.NumberOfAmmoToReload.
    int CurrentAmmo = 0;
    /// Lane number (1-based), set by the card bar when the unit is placed.
    int CurrentLane = 0;
    /// Placed and working; false while it is dragged.
    bool IsActive = false;
    /// The in-battle upgrade is done (once per unit).
    bool IsUpgraded = false;
    /// Enough shots fired and not yet upgraded.
    bool IsCanUpgrade = false;
    /// The upgrade bar is filling.
    bool IsUpgrading = false;
    bool IsFreezing = false;
    /// An enemy is within reach and the unit is able to shoot.
    bool IsCanShoot = false;
    bool IsOutOfAmmo = false;
  };

  /// The current action; SetStatus keeps exactly one set (or none for an unknown name).
  struct Action {
    bool Idle = false;
    bool Shoot = false;
    bool Reload = false;
    bool Dead = false;
  };

  // The fields read every frame or every tick come first, right after the character's own: the
  // stats, then what the ticks remember, the flags and the live state, which share a cache line, then
  // the kind the sprite swap shows. A battle may have thousands of units, and each pass then reads one
  // or two cache lines of each controller instead of following the handles of its bars and alerts.
 public:
  /// This unit's stats: the kind's record with the bought upgrades, taken when it begins; grown in
  /// place by the in-battle upgrade.
  UnitDataController::UnitData data;

 private:
  /// What the health tick last left the bars showing: the health ratio and the share of the shots
  /// towards the upgrade, and whether the player held the unit (NaN: not settled, the tick looks at
  /// the bars). A touch that shows or hides the bars unsettles them.
  float barsSettledHealth_ = std::numeric_limits<float>::quiet_NaN();
  float barsSettledShots_ = std::numeric_limits<float>::quiet_NaN();
  bool barsSettledHolding_ = false;
  /// The upgrade bar's charging sound may be playing; false once it is known silent, until the bar plays it.
  bool chargeMayPlay_ = true;
  /// What the upgrade tick last left while no upgrade was on offer and the unit was not held.
  enum class UpgradeParts : unsigned char {
    Unknown,      ///< not left at rest, or touched since
    AtRest,       ///< the alert and the upgrade bar hidden, the bar empty
    AtRestShotBarHidden  ///< as AtRest, and the shot bar hidden too (the unit is upgraded)
  };
  UpgradeParts upgradePartsLeft_ = UpgradeParts::Unknown;
  /// The price colour last set: affordable or not (Unknown before the first).
  enum class PriceShown : unsigned char { Unknown, Affordable, TooDear };
  PriceShown priceShown_ = PriceShown::Unknown;
  bool shownUpgraded_ = false;
  /// `shownKind_` is the kind of the unit's record (or of its template before it has one).
  bool kindShown_ = false;

 public:
  // State.
  /// The player has at least 2 × Price gold (refreshed by the upgrade tick).
  bool isEnoughGoldToUpgrade = false;
  /// A shot went off in the current streak of targets; cleared when none is in reach and after a
  /// reload, so the next target is shot at once.
  bool isFirstShoot = false;
  /// The need-reload cue was given for the current empty magazine.
  bool isPlaySoundReload = false;
  /// The press-and-hold upgrade has been armed.
  bool isStartedUpgrade = false;
  /// The player is pressing on this unit.
  bool isHoldingTouch = false;
  Status status;
  Action action;
  /// Shot countdown; the shoot tick takes 15 × frame time from it.
  float timeToShoot = 0;

 private:
  // Which set of pictures the sprite swap shows: the kind's, before or after the upgrade.
  std::string shownKind_;

 public:
  // Template values.
  /// Kind id ("01".."08"): keys the unit table, the sprites, the projectiles and the shot sounds.
  std::string unitID;
  /// Period of the shoot and reload ticks, seconds.
  float timeUpdate = 0.2f;
  /// Seconds a freezing weapon freezes this unit.
  float freezeTime = 2.0f;

  // Parts found when the unit is created, besides the character's own.
  Handle<BoxCollider> boxCollider2D;
  /// Where projectiles appear before and after the in-battle upgrade.
  Handle<Entity> normalSpawnBullet;
  Handle<Entity> upgradeSpawnBullet;
  /// The group holding the health and shot bars.
  Handle<Entity> healthShootBar;
  Handle<Slider> healthBar;
  Handle<Slider> shootBar;
  Handle<Slider> upgradeBar;
  /// The upgrade bar's own sound, playing while the bar fills.
  Handle<AudioSource> upgradeSound;
  Handle<Entity> reloadAlert;
  Handle<Entity> upgradeAlert;
  /// The in-battle upgrade price.
  Handle<Label> priceUpgrade;

  /// Colours of the upgrade price: affordable, and not.
  static constexpr Color kPriceAffordable{1, 0.9294118f, 0, 1};
  static constexpr Color kPriceTooDear{1, 0, 0, 1};
  /// World units below the unit where the tutorial's arrow points.
  static constexpr float kTutorialArrowDrop = 0.13f;
  /// Seconds of shot countdown each point of AttackSpeed takes off its start value.
  static constexpr float kAttackSpeedStep = 0.1f;
  /// Seconds the upgrade lesson stays before it ends by itself.
  static constexpr float kUpgradeLessonTime = 5.0f;
  /// Seconds of holding the unit before the upgrade bar starts to fill.
  static constexpr float kUpgradeArmDelay = 0.1f;
  /// Seconds from the end of the reload lesson to the lesson on lost units, and how long that shows.
  static constexpr float kLostUnitsLessonDelay = 5.0f;
  static constexpr float kLostUnitsLessonTime = 5.0f;
  /// How far the health bar moves up once the unit is upgraded (its picture is taller), local units.
  static constexpr Vec2 kUpgradedHealthBarRise{0, 11};
  /// Draw order of a placed unit at local y 0; a unit lower on the screen (higher y, virtual
  /// pixels) draws over those above it, and every unit over the enemies.
  static constexpr int kSortingOrderAtTop = -1000;
  /// Draw order of a dragged unit: over everything of the battle.
  static constexpr int kSortingOrderDragged = 1000;
  /// Speed of the reload animation (1 is as drawn).
  static constexpr float kReloadAnimationSpeed = 0.6f;

  UnitController() : CharacterController("unit") {}
  static void Describe(ClassInfo<UnitController>& c);

  // Engine lifecycle; the character maps the rest onto its hooks.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Operations the kinds may replace.
  /// The shoot tick: reach test, then a shot at once for a new target and later when the countdown
  /// runs out.
  virtual void ShootController();
  /// The reach test: sets status.IsCanShoot.
  virtual void CheckIsCanShoot();
  /// Reloads the shot countdown.
  virtual void SetTimeToShoot();
  /// The health tick: slides the bars, shows them below full health, dies at 0 or less.
  virtual void HealthController();
  /// The reload tick: shows the reload alert while the magazine is empty.
  virtual void ReloadController();
  /// The upgrade tick: offers the upgrade, arms it while pressed, colours the price.
  virtual void UpgradeController();
  /// The finger landed on the unit: reload an empty magazine, else start holding.
  virtual void OnTouchIn();
  /// The finger is held on the unit: show the bars.
  virtual void OnTouching();
  virtual void Idle();
  /// One shot: a projectile, the "Shoot" state; the kinds replace it.
  virtual void Shoot();
  virtual void Reload();
  /// Dies, once: leaves the lane, counts against the player, fades out.
  virtual void Dead();
  /// Takes `damage` hit points (no critical doubling for units).
  virtual void GetHit(float damage);
  virtual void PlayShootSound();

  // Fixed operations.
  void AssignObject() override;
  /// Placed (true) or dragged (false); placing starts the ticks and shows the upgrade price.
  void SetActive(bool isActive);
  void ActionController();
  /// Fills the upgrade bar while the player holds the unit and can pay, unless it is frozen or
  /// dead; buys the upgrade when full.
  void DoUpgrade();
  /// The in-battle growth of the stats, fully healed.
  void IncreaseStats();
  /// Any touch released anywhere: ends holding and arming.
  void OnTouchUp();
  /// Contact handling: enemy weapons hurt, freezing weapons also freeze.
  void CollisionController(Entity& other) override;
  /// Clears the four action flags and sets the one named "Idle", "Shoot", "Reload" or "Dead".
  void SetStatus(std::string_view actionType);
  /// Creates one projectile with `timeToDestroy` seconds of life (−1: until it hits or leaves).
  /// Returns it, or null when the unit has no battle to shoot in.
  Entity* CreateBullet(float timeToDestroy);
  void SpriteController() override;
  /// Restarts the animator state and runs `completion` once it has played through.
  void PlayAnimation(std::string_view animationClipName, std::function<void()> completion = {});

  /// The magazine never empties for this kind.
  bool HasEndlessAmmo() const { return data.NumberOfAmmoToReload == -1; }
  /// The magazine is empty and the kind reloads.
  bool NeedsReload() const { return status.CurrentAmmo < 1 && !HasEndlessAmmo(); }
  /// Gold the in-battle upgrade costs.
  int UpgradePrice() const { return 2 * data.Price; }
  /// Whether a shot of a critical roll `draw` (0..100) is critical.
  bool IsCriticalDraw(int draw) const { return static_cast<float>(draw) <= data.Critical; }
  /// Volume of this kind's shot sound.
  static float ShootVolume(std::string_view unitID);

 protected:
  /// Whether a kind's shot may go off now: alive, a target in reach, not frozen and, unless
  /// `evenWhileShooting`, not in the middle of a shot already.
  bool MayShoot(bool evenWhileShooting = false) const;
  /// What every kind does per shot: one more shot fired, the countdown reloaded.
  void CountShot();
  /// A projectile `delay` seconds of game time from now, with `lifetime` seconds of life (−1: none).
  void CreateBulletLater(float delay, float lifetime);
  /// Dead, or frozen: the unit neither shoots, reloads, upgrades nor changes action.
  bool IsStopped() const { return action.Dead || status.IsFreezing; }
  bool& Freezing() override { return status.IsFreezing; }
  std::string SpriteFolder(const char* folder) const override;

 private:
  /// Stops the upgrade bar's charging sound when it may be playing.
  void StopCharge();
  /// The health tick found a change, or a touch showed or hid the bars: the next tick looks at them.
  void UnsettleBars() { barsSettledHealth_ = std::numeric_limits<float>::quiet_NaN(); }
};

}  // namespace lh
