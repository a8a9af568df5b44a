#include "battle/units/UnitController.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>
#include <utility>

#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/bullets/BulletController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/AnimationEnd.h"
#include "progress/TutorialCalls.h"
#include "core/AudioController.h"
#include "core/EffectController.h"
#include "battle/BattleHud.h"
#include "core/Master.h"
#include "core/TouchController.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DataError.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/InstantiateAsChild.h"
#include "engine/ui/Label.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/Slider.h"

namespace lh {

namespace {

void Show(Entity* e, bool shown) {
  if (e) e->SetActive(shown);
}

bool Shown(const Handle<Entity>& e) { return e && e->ActiveSelf(); }

/// Whether the sound clip "Audios/Sounds/" + `name` is in the resource store.
bool SoundExists(const World& world, const std::string& name) {
  for (const char* extension : {".wav", ".ogg", ".flac", ".mp3"}) {
    if (world.GetResources().Exists("Audios/Sounds/" + name, extension)) return true;
  }
  return false;
}

}  // namespace

void UnitController::Describe(ClassInfo<UnitController>& c) {
  c.Field("unitID", &UnitController::unitID);
  c.Field("timeUpdate", &UnitController::timeUpdate);
  c.Field("freezeTime", &UnitController::freezeTime);
  c.Message("OnTouchIn", &UnitController::OnTouchIn);
  c.Message("OnTouching", &UnitController::OnTouching);
  c.Message("OnTouchUp", &UnitController::OnTouchUp);
  c.Message("GetFreeze", &UnitController::GetFreeze);
  c.Message("GetHit", &UnitController::GetHit);
}

// ---- Lifecycle ----

void UnitController::Start() {
  UnitDataController* units = Master::UnitData.Get();
  assert(units && "the unit table lives for the whole run and is published before any battle");
  std::optional<UnitDataController::UnitData> stats = units->GetUnitDataWithUpgradeByID(unitID);
  if (!stats)
    throw DataError("Data/Characters/UnitData", 0, "UnitID", "no unit kind '" + unitID + "' for " + GetEntity().Name());
  data = std::move(*stats);
  kindShown_ = false;  // the kind's record names the pictures from now on
  status.CurrentHealth = data.Health;
  status.CurrentAmmo = data.NumberOfAmmoToReload;
  Idle();
  OnBegin();
  if (TouchController* touch = Master::Touch.Get())
    touch->AddTouchEvent(TouchController::TouchType::TouchUp, TouchEvent::Of(*this, &UnitController::OnTouchUp));
}

void UnitController::Update() {
  DoUpgrade();
  if (status.IsFreezing && !action.Dead) SetAnimatorSpeed(0);
  OnTick();
}

void UnitController::OnDestroy() {
  if (TouchController* touch = Master::Touch.Get())
    touch->RemoveTouchEvent(TouchController::TouchType::TouchUp, TouchEvent::Of(*this, &UnitController::OnTouchUp));
}

// ---- Set-up ----

void UnitController::AssignObject() {
  Entity& self = GetEntity();

  animator = self.GetComponent<Animator>();
  spriteRenderer = &RequireComponent<SpriteRenderer>(RequirePart("Sprite"), "SpriteRenderer");
  boxCollider2D = &RequireComponent<BoxCollider>(self, "BoxCollider");
  // A dragged unit takes no hits and stays out of the way of the build positions under the finger.
  boxCollider2D->SetEnabled(status.IsActive);

  const Template* overlay = Master::GetTemplateByPath("Characters/Units/General");
  if (!overlay) throw DataError("Templates/Characters/Units/General", 0, "", "the unit overlay template is missing");
  // The overlay's every part takes the unit's layer, so the camera that draws the unit draws it.
  Entity* g = InstantiateAsChild(self, *overlay);
  g->SetLocalPosition({0, 0});
  g->SetLocalScale({1, 1});
  general = g;

  normalSpawnBullet = &RequirePart("NormalSpawnBullet");
  upgradeSpawnBullet = &RequirePart("UpgradeSpawnBullet");
  healthShootBar = &RequirePart("HealthShootBar");
  healthBar = &RequireComponent<Slider>(RequirePart("HealthBar"), "Slider");
  shootBar = &RequireComponent<Slider>(RequirePart("ShootBar"), "Slider");
  upgradeBar = &RequireComponent<Slider>(RequirePart("UpgradeBar"), "Slider");
  upgradeSound = upgradeBar->GetEntity().GetComponent<AudioSource>();
  reloadAlert = &RequirePart("ReloadAlert");
  upgradeAlert = &RequirePart("UpgradeAlert");
  priceUpgrade = &RequireComponent<Label>(RequirePart("PriceLabelUpgrade"), "Label");
  freezeEffect = &RequireComponent<PictureWidget>(RequirePart("FreezeEffect"), "picture");

  healthBar->SetValue(1.0f);
  shootBar->SetValue(0.0f);
  upgradeBar->SetValue(0.0f);
  Show(healthShootBar.Get(), false);
  Show(reloadAlert.Get(), false);
  Show(upgradeAlert.Get(), false);
  Show(&upgradeBar->GetEntity(), false);
  Show(&freezeEffect->GetEntity(), false);
}

void UnitController::SetActive(bool isActive) {
  status.IsActive = isActive;
  if (BoxCollider* box = boxCollider2D.Get()) box->SetEnabled(isActive);
  if (!isActive) return;
  SetTimeToShoot();
  Idle();
  ActionController();
  if (Label* price = priceUpgrade.Get()) price->SetText(std::to_string(UpgradePrice()));
}

void UnitController::ActionController() {
  Scheduler& scheduler = GetWorld().GetScheduler();
  scheduler.CancelRepeats(*this);
  scheduler.Repeat(*this, "ShootController", timeUpdate, timeUpdate, [this] { ShootController(); });
  scheduler.Repeat(*this, "HealthController", timeUpdate / 10, timeUpdate / 10, [this] { HealthController(); });
  scheduler.Repeat(*this, "ReloadController", timeUpdate, timeUpdate, [this] { ReloadController(); });
  scheduler.Repeat(*this, "UpgradeController", timeUpdate, timeUpdate / 10, [this] { UpgradeController(); });
}

// ---- Shooting ----

void UnitController::CheckIsCanShoot() {
  if (IsStopped()) return;
  LaneController* lanes = Master::Lane.Get();
  if (NeedsReload() || action.Reload || !lanes || !lanes->isExistCharacterByTagInLane(status.CurrentLane, "Enemy")) {
    status.IsCanShoot = false;
    return;
  }
  // Only an enemy ahead of the unit (to its right, or level with it) can be reached.
  status.IsCanShoot = lanes->IsAnyInReach(status.CurrentLane, "Enemy", GetEntity().Position(), data.Range, true);
}

void UnitController::ShootController() {
  if (IsStopped()) return;
  CheckIsCanShoot();
  if (!status.IsCanShoot) {
    isFirstShoot = false;  // the next target is shot at once
    return;
  }
  if (!isFirstShoot) {
    Shoot();
    isFirstShoot = true;
    return;
  }
  // The countdown runs by the frame time, 15 times over, once per tick.
  timeToShoot -= 15 * GetWorld().GetTime().DeltaTime();
  if (timeToShoot <= 0) Shoot();
}

void UnitController::SetTimeToShoot() {
  const UnitDataController* units = Master::UnitData.Get();
  const float maxTime = units ? units->maxTimeToShoot : 7.0f;
  const float minTime = units ? units->minTimeToShoot : 0.2f;
  timeToShoot = maxTime - kAttackSpeedStep * data.AttackSpeed;
  if (timeToShoot <= 0) timeToShoot = minTime;
}

void UnitController::Shoot() {
  if (!MayShoot()) return;
  SetAnimatorSpeed(1.0f);
  status.CurrentAmmo -= 1;
  CountShot();
  SetStatus("Shoot");
  PlayAnimation("Shoot", [this] { Idle(); });
  CreateBullet(-1);
}

Entity* UnitController::CreateBullet(float timeToDestroy) {
  PlayShootSound();
  GameplayController* gameplay = Master::Gameplay.Get();
  Entity* root = gameplay ? gameplay->gameplayRoot.Get() : nullptr;
  if (!root) return nullptr;  // outside a battle there is nothing to shoot at

  const std::string plain = "Bullets/Bullet_" + data.UnitID;
  const Template* bulletTemplate = nullptr;
  if (status.IsUpgraded) bulletTemplate = Master::GetTemplateByPath(plain + "_Upgrade");
  if (!bulletTemplate) bulletTemplate = Master::GetTemplateByPath(plain);
  if (!bulletTemplate) throw DataError("Templates/" + plain, 0, "", "the projectile template of unit " + data.UnitID + " is missing");

  World& world = GetWorld();
  Entity* bullet = world.Instantiate(*bulletTemplate, root);
  BulletController* shot = bullet->GetComponent<BulletController>();
  if (!shot) throw DataError("Templates/" + plain, 0, "", "the projectile has no BulletController");
  shot->damage = data.Damage;
  shot->unitID = data.UnitID;
  // A whole number 0..100, each equally likely; critical when not above the unit's chance.
  if (IsCriticalDraw(world.GetRandom().Range(0, 101))) shot->isCrit = true;
  const Entity* spawn = status.IsUpgraded ? upgradeSpawnBullet.Get() : normalSpawnBullet.Get();
  bullet->SetPosition(spawn ? spawn->Position() : GetEntity().Position());
  if (timeToDestroy != -1) {
    Handle<Entity> shotEntity = bullet;
    world.GetScheduler().Delay(bullet, timeToDestroy, Clock::Game, [shotEntity] {
      if (Entity* e = shotEntity.Get()) e->GetWorld().Destroy(*e);
    });
  }
  return bullet;
}

bool UnitController::MayShoot(bool evenWhileShooting) const {
  return !action.Dead && status.IsCanShoot && !status.IsFreezing && (evenWhileShooting || !action.Shoot);
}

void UnitController::CountShot() {
  status.CurrentShoot += 1;
  SetTimeToShoot();
}

void UnitController::CreateBulletLater(float delay, float lifetime) {
  Master::WaitAndDo(delay, [this, lifetime] { CreateBullet(lifetime); }, &GetEntity(), false);
}

float UnitController::ShootVolume(std::string_view unitID) {
  // Volume of each kind's shot sound (0..1); a kind not listed shoots at full volume.
  struct KindVolume {
    std::string_view unitID;
    float volume;
  };
  static constexpr KindVolume kShootVolumes[] = {{"03", 0.5f}, {"04", 0.1f}, {"07", 0.3f}, {"08", 0.4f}};
  for (const KindVolume& kind : kShootVolumes) {
    if (kind.unitID == unitID) return kind.volume;
  }
  return 1.0f;
}

void UnitController::PlayShootSound() {
  std::string name = "snd_unitShoot_" + unitID;
  if (status.IsUpgraded && SoundExists(GetWorld(), "UnitShoots/" + name + "_upgraded")) name += "_upgraded";
  PlaySound("UnitShoots/" + name, ShootVolume(unitID));
}

// ---- Health, reload and upgrade ticks ----

void UnitController::HealthController() {
  if (action.Dead) return;
  const float ratio = status.CurrentHealth / data.Health;
  const float shots = static_cast<float>(status.CurrentShoot) / static_cast<float>(data.NumberOfShootToUpgrade);
  // Once both bars show what they stand for, and their group is shown or hidden for that health,
  // nothing changes until the health, the shots or a touch does; this tick runs fifty times a
  // second for every unit.
  if (ratio != barsSettledHealth_ || shots != barsSettledShots_ || isHoldingTouch != barsSettledHolding_) {
    const float dt = GetWorld().GetTime().DeltaTime();
    Slider* health = healthBar.Get();
    Slider* shot = shootBar.Get();
    // The health bar slides down smoothly and jumps up; the shot bar climbs smoothly.
    if (health) health->SetValue(health->Value() > ratio ? health->Value() - dt : ratio);
    if (shot) shot->SetValue(shot->Value() < shots ? shot->Value() + dt : shots);
    if (!isHoldingTouch) {
      const bool hurt = ratio != 1.0f && health && health->Value() > 0;
      Show(healthShootBar.Get(), hurt);
    }
    // A bar that shows its value takes no more steps: the same ratio gives the same value again.
    if (health && shot && health->Value() == std::clamp(ratio, 0.0f, 1.0f) &&
        shot->Value() == std::clamp(shots, 0.0f, 1.0f)) {
      barsSettledHealth_ = ratio;
      barsSettledShots_ = shots;
      barsSettledHolding_ = isHoldingTouch;
    } else {
      UnsettleBars();
    }
  }
  if (status.CurrentHealth <= 0) Dead();
}

void UnitController::ReloadController() {
  if (IsStopped()) return;
  if (NeedsReload() && !action.Reload) {
    Show(reloadAlert.Get(), true);
    if (!isPlaySoundReload) {
      const Vec2 arrow = GetEntity().Position() - Vec2{0, kTutorialArrowDrop};
      TutorialCalls::CheckAndStartTutorial(TutorialCalls::ReloadUnit, arrow, false, -1);
      PlaySound("snd_unitNeedReload", -1);
      isPlaySoundReload = true;
    }
  } else {
    Show(reloadAlert.Get(), false);
    isPlaySoundReload = false;
  }
}

void UnitController::UpgradeController() {
  if (IsStopped()) return;
  status.IsCanUpgrade = status.CurrentShoot >= data.NumberOfShootToUpgrade && !status.IsUpgraded;
  const GameplayController* gameplay = Master::Gameplay.Get();
  isEnoughGoldToUpgrade = gameplay && UpgradePrice() <= gameplay->gold;
  const PriceShown price = isEnoughGoldToUpgrade ? PriceShown::Affordable : PriceShown::TooDear;
  // While no upgrade is on offer and nobody holds the unit, the tick hides what it hid the last time
  // and this tick runs fifty times a second for every unit: when nothing touched the parts since,
  // they are left alone.
  const UpgradeParts atRest = status.IsUpgraded ? UpgradeParts::AtRestShotBarHidden : UpgradeParts::AtRest;
  if (!status.IsCanUpgrade && !isHoldingTouch && upgradePartsLeft_ == atRest && priceShown_ == price) {
    status.IsUpgrading = false;
    return;
  }
  Entity* shotBarEntity = shootBar ? &shootBar->GetEntity() : nullptr;
  if (status.IsCanUpgrade && !status.IsUpgraded && !status.IsUpgrading) {
    if (Shown(reloadAlert)) {
      Show(upgradeAlert.Get(), false);
      Show(shotBarEntity, true);
    } else {
      Show(upgradeAlert.Get(), true);
      Show(shotBarEntity, false);
      if (!TutorialCalls::IsDoingTutorial()) {
        const Vec2 arrow = GetEntity().Position() - Vec2{0, kTutorialArrowDrop};
        TutorialCalls::CheckAndStartTutorial(TutorialCalls::UpgradeUnitInGameplay, arrow, true, kUpgradeLessonTime);
      }
    }
  } else {
    Show(upgradeAlert.Get(), false);
  }
  if (status.IsUpgraded) Show(shotBarEntity, false);

  if (isHoldingTouch) {
    if (status.IsCanUpgrade && !status.IsUpgrading && !isStartedUpgrade) {
      isStartedUpgrade = true;
      Master::WaitAndDo(
          kUpgradeArmDelay,
          [this] {
            status.IsUpgrading = true;
            upgradePartsLeft_ = UpgradeParts::Unknown;
            if (Slider* bar = upgradeBar.Get()) Show(&bar->GetEntity(), true);
          },
          &GetEntity(), false);
    }
  } else {
    status.IsUpgrading = false;
    if (Slider* bar = upgradeBar.Get()) {
      Show(&bar->GetEntity(), false);
      bar->SetValue(0);
    }
  }

  // Asked again: a lesson started above may have changed the battle's gold.
  const GameplayController* battle = Master::Gameplay.Get();
  isEnoughGoldToUpgrade = battle && UpgradePrice() <= battle->gold;
  if (Label* label = priceUpgrade.Get()) label->SetColor(isEnoughGoldToUpgrade ? kPriceAffordable : kPriceTooDear);
  priceShown_ = isEnoughGoldToUpgrade ? PriceShown::Affordable : PriceShown::TooDear;
  upgradePartsLeft_ = !status.IsCanUpgrade && !isHoldingTouch ? atRest : UpgradeParts::Unknown;
}

void UnitController::StopCharge() {
  if (!chargeMayPlay_) return;
  // A main clip that is not playing stays silent until it is played again, and only the upgrade
  // bar plays it: from here on nothing needs to ask.
  if (AudioSource* charge = upgradeSound.Get(); charge && charge->IsPlaying()) charge->Stop();
  chargeMayPlay_ = false;
}

void UnitController::DoUpgrade() {
  // A frozen unit does not upgrade: its bar waits until the ice is gone. A dying one never
  // finishes its upgrade, so the player does not pay for a unit that is lost. This runs every frame
  // for every unit: the bar and the sound are looked at only while the bar fills.
  Slider* bar = IsStopped() || !(status.IsUpgrading && isHoldingTouch && isEnoughGoldToUpgrade) ? nullptr : upgradeBar.Get();
  if (!bar) {
    StopCharge();
    return;
  }
  AudioSource* charge = upgradeSound.Get();
  if (charge && !charge->IsPlaying()) charge->Play();
  chargeMayPlay_ = true;
  upgradePartsLeft_ = UpgradeParts::Unknown;
  bar->SetValue(bar->Value() + GetWorld().GetTime().DeltaTime());
  if (bar->Value() < 1.0f) return;

  status.IsUpgraded = true;
  status.IsUpgrading = false;
  status.IsCanUpgrade = false;
  Show(&bar->GetEntity(), false);
  Show(upgradeAlert.Get(), false);
  isStartedUpgrade = false;
  if (charge) charge->Stop();
  chargeMayPlay_ = false;
  if (Slider* health = healthBar.Get()) {
    Entity& e = health->GetEntity();
    e.SetLocalPosition(e.LocalPosition() + kUpgradedHealthBarRise);
  }
  PlaySound("snd_buy", -1);
  if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->gold -= UpgradePrice();
  TutorialCalls::CheckAndFinishTutorial(TutorialCalls::UpgradeUnitInGameplay);
  IncreaseStats();
}

void UnitController::IncreaseStats() {
  if (const UnitDataController* units = Master::UnitData.Get()) units->GetUnitDataAfterUpgradeInGameplay(data, 1);
  status.CurrentHealth = data.Health;
}

// ---- Touch ----

void UnitController::OnTouchIn() {
  if (NeedsReload()) {
    if (TutorialCalls::CheckAndFinishTutorial(TutorialCalls::ReloadUnit)) {
      // A while after the reload lesson, the lesson on lost units shows for a while.
      Master::WaitAndDo(
          kLostUnitsLessonDelay,
          [] {
            if (!TutorialCalls::CheckAndStartTutorial(TutorialCalls::UnitAllowedDead)) return;
            Master::WaitAndDo(
                kLostUnitsLessonTime, [] { TutorialCalls::CheckAndFinishTutorial(TutorialCalls::UnitAllowedDead); },
                TutorialCalls::Owner(), false);
          },
          TutorialCalls::Owner(), false);
    }
    Reload();
  } else {
    isHoldingTouch = true;
  }
}

void UnitController::OnTouching() {
  if (!status.IsActive) return;
  Show(healthShootBar.Get(), true);
  UnsettleBars();
}

void UnitController::OnTouchUp() {
  isStartedUpgrade = false;
  isHoldingTouch = false;
  upgradePartsLeft_ = UpgradeParts::Unknown;
  if (status.CurrentHealth >= data.Health) {
    Show(healthShootBar.Get(), false);
    UnsettleBars();
  }
}

// ---- Actions ----

void UnitController::Idle() {
  if (IsStopped()) return;
  SetAnimatorSpeed(1.0f);
  SetStatus("Idle");
  PlayAnimation("Idle");
}

void UnitController::Reload() {
  if (action.Dead || action.Reload || status.IsFreezing) return;
  PlaySound("snd_unitReload", -1);
  SetAnimatorSpeed(kReloadAnimationSpeed);
  SetStatus("Reload");
  PlayAnimation("Reload", [this] {
    status.CurrentAmmo = data.NumberOfAmmoToReload;
    Idle();
    isFirstShoot = false;
  });
}

void UnitController::Dead() {
  if (action.Dead) return;
  status.IsFreezing = false;
  SetStatus("Dead");
  SetAnimatorSpeed(1.0f);
  Show(general.Get(), false);
  if (LaneController* lanes = Master::Lane.Get()) lanes->RemoveCharacterAtLane(status.CurrentLane, &GetEntity());
  if (GameplayController* gameplay = Master::Gameplay.Get()) {
    gameplay->unitsDead += 1;
    gameplay->CheckLevelComplete();
  }
  PlaySound("snd_unitDead", -1);
  BattleHud::Current().OnUnitDied();
  PlayAnimation("Dead", [this] { FadeOutAndDestroy(); });
}

void UnitController::GetHit(float damage) { status.CurrentHealth -= damage; }

void UnitController::CollisionController(Entity& other) {
  if (!other.CompareTag("WeaponEnemy")) return;
  Entity* owner = other.Parent();
  const EnemyController* enemy = owner ? owner->GetComponent<EnemyController>() : nullptr;
  if (enemy) GetHit(enemy->data.Damage);
  if (other.Name() == "WeaponEnemyFreeze") GetFreeze(freezeTime);
}

// ---- Helpers ----

void UnitController::SetStatus(std::string_view actionType) {
  action = Action{};
  if (actionType == "Idle") action.Idle = true;
  else if (actionType == "Shoot") action.Shoot = true;
  else if (actionType == "Reload") action.Reload = true;
  else if (actionType == "Dead") action.Dead = true;
}

void UnitController::PlayAnimation(std::string_view animationClipName, std::function<void()> completion) {
  PlayAndWatchEnd(animator.Get(), GetEntity(), animationClipName, std::move(completion));
}

void UnitController::SpriteController() {
  SpriteRenderer* renderer = spriteRenderer.Get();
  if (!renderer) return;
  const char* folder = action.Idle     ? "Idle"
                       : action.Shoot  ? "Shoot"
                       : action.Reload ? "Reload"
                       : action.Dead   ? "Dead"
                                       : "";
  // Every kind keeps its own pictures, one set before and one after the upgrade. The kind is read
  // only when the unit takes its record, not in every frame.
  const bool otherPictures = status.IsUpgraded != shownUpgraded_ || !kindShown_;
  if (otherPictures) {
    shownUpgraded_ = status.IsUpgraded;
    shownKind_ = data.UnitID.empty() ? unitID : data.UnitID;
    kindShown_ = true;
  }
  ShowActionFrame(*renderer, folder, otherPictures);
  renderer->sortingOrder = status.IsActive ? kSortingOrderAtTop - static_cast<int>(GetEntity().LocalPosition().y)
                                           : kSortingOrderDragged;
}

std::string UnitController::SpriteFolder(const char* folder) const {
  return "Textures/Characters/Units/Unit_" + shownKind_ + (shownUpgraded_ ? "/Upgrade/" : "/Normal/") + folder;
}

}  // namespace lh
