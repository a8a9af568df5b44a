/*
 * Drives an enemy from its start to its death or escape. Start loads the kind's record and
 * schedules three repeating ticks: AttackController finds out whether a unit is in reach,
 * WalkController turns the answer into walking or standing, and HealthController moves the bar and
 * calls Dead when no health is left. Update does the actual movement each frame. They work
 * together through `status`, `action` and `stopAllAction`; the last is set on death or escape and
 * halts the ticks and the actions.
 */
#include "battle/enemies/EnemyController.h"

#include <algorithm>

#include <cassert>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/AnimationEnd.h"
#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/modes/BattleMode.h"
#include "core/EffectController.h"
#include "battle/BattleHud.h"
#include "core/Master.h"
#include "data/QuestDataController.h"
#include "engine/anim/Animator.h"
#include "engine/core/DataError.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/Slider.h"
#include "progress/TutorialCalls.h"

namespace lh {

namespace {

/// Degrees in half a turn.
constexpr float kHalfTurnDegrees = 180.0f;
constexpr float kPi = 3.14159265358979f;

void Show(const Handle<Entity>& e, bool shown) {
  if (Entity* entity = e.Get()) entity->SetActive(shown);
}

}  // namespace

void EnemyController::Describe(ClassInfo<EnemyController>& c) {
  c.Field("enemyID", &EnemyController::enemyID);
  c.Field("weaponName", &EnemyController::weaponName);
  c.Field("isAutoSetSprite", &EnemyController::isAutoSetSprite);
  c.Field("timeUpdate", &EnemyController::timeUpdate);
  c.Message("GetFreeze", &EnemyController::GetFreeze);
  c.Message("GetHit", &EnemyController::OnHitMessage);
}

// ---- Lifecycle ----

void EnemyController::Start() {
  EnemyDataController* enemies = Master::EnemyData.Get();
  assert(enemies && "the enemy table lives for the whole run and is published before any battle");
  std::optional<EnemyDataController::EnemyData> grown = enemies->GetEnemyDataWithUpgradeByID(enemyID);
  if (!grown)
    throw DataError("Data/Characters/EnemyData", 0, "EnemyID", "no enemy kind '" + enemyID + "' for " + GetEntity().Name());
  // The record is this enemy's own copy, so scaling its speed changes no other enemy.
  data = std::move(*grown);
  data.MoveSpeed *= BattleMode::EnemySpeedFactor();

  // The first meeting with a kind: the battle screen announces it and the enemy-info tutorial
  // points the player at the announcement (it ends by itself after a while).
  Master::WaitAndDo(
      firstMeetingDelay,
      [this] {
        EnemyDataController* store = Master::EnemyData.Get();
        if (!store || !store->CheckAndUnlockEnemy(enemyID)) return;
        BattleHud::Current().OnNewEnemy(enemyID);
        TutorialCalls::CheckAndStartTutorial(TutorialCalls::ViewZombieInfo, {}, true, enemyInfoTutorialTime);
      },
      &GetEntity(), false);

  // Health must be set before the ticks start, since HealthController calls Dead at zero or less.
  // OnBegin comes last so that a kind can override the set-up, as Enemy06 does with its countdown.
  status.CurrentHealth = data.Health;
  Walk();
  ActionController();
  OnBegin();
}

void EnemyController::Update() {
  if (action.Walk && !status.IsFreezing && !status.IsAttacking) {
    // Leftwards along the enemy's own x axis.
    Entity& self = GetEntity();
    // The minus sign makes the distance negative, so the enemy moves against its own x axis:
    // unrotated towards lower x, turned by 90 degrees towards lower y.
    const float distance = data.MoveSpeed * GetWorld().GetTime().DeltaTime() * -walkSpeedPerPoint;
    const float degrees = self.WorldRotation();
    const float radians = degrees * kPi / kHalfTurnDegrees;
    const Vec2 along = degrees == 0 ? Vec2{1, 0} : Vec2{std::cos(radians), std::sin(radians)};
    self.SetPosition(self.Position() + along * distance);
  }
  // The animator's handle is followed only when its speed is to change: a battle's thousands of
  // walking enemies then read no handle here.
  if (status.IsFreezing || action.Dead)
    if (Animator* a = animator.Get()) {
      // Death is tested second and wins: an enemy killed while frozen would otherwise stay at
      // speed 0 and never reach the end of its death clip, which starts the fade.
      if (status.IsFreezing) a->speed = 0;
      if (action.Dead) a->speed = 1;
    }
  OnTick();
}

// ---- Set-up ----

void EnemyController::AssignObject() {
  Entity& self = GetEntity();
  World& world = GetWorld();

  const Template* overlay = Master::GetTemplateByPath("Characters/Enemies/General");
  if (!overlay) throw DataError("Templates/Characters/Enemies/General", 0, "", "the enemy overlay template is missing");
  Entity* g = world.Instantiate(*overlay, &self);
  g->SetLocalPosition({0, 0});
  g->SetLocalScale({1, 1});
  g->SetLayer(self.Layer());
  general = g;

  animator = self.GetComponent<Animator>();
  spriteRenderer = &RequireComponent<SpriteRenderer>(RequirePart("Sprite"), "SpriteRenderer");
  weapon = &RequirePart(weaponName);

  Entity& freeze = RequirePart("FreezeEffect");
  freezeEffect = &RequireComponent<PictureWidget>(freeze, "picture");
  freeze.SetActive(false);
  weapon->SetActive(false);

  Entity& bar = RequirePart("HealthBar");
  healthBar = &RequireComponent<Slider>(bar, "Slider");
  critical = Master::GetTemplateByPath("Characters/Enemies/Critical");
  healthBar->SetValue(1.0f);
  bar.SetActive(false);
}

void EnemyController::ActionController() {
  SetTimeToAttack();
  Scheduler& scheduler = GetWorld().GetScheduler();
  scheduler.Repeat(*this, "WalkController", timeUpdate, timeUpdate, [this] { WalkController(); });
  scheduler.Repeat(*this, "AttackController", timeUpdate, timeUpdate, [this] { AttackController(); });
  scheduler.Repeat(*this, "HealthController", timeUpdate, timeUpdate / 10, [this] { HealthController(); });
}

// ---- Ticks ----

void EnemyController::WalkController() {
  if (stopAllAction || status.IsFreezing || status.IsAttacking) return;
  action.Walk = !status.IsCanAttack;
  if (action.Walk) {
    Walk();
  } else if (!action.Attack && !action.Dead) {
    // A swing under way must not be cut to idle. Kinds that set IsAttacking have already returned
    // above; Enemy06 does not set it, so for it the test of action.Attack does this.
    Idle();
  }
}

void EnemyController::CheckIsCanAttack() {
  bool canAttack = false;
  LaneController* lane = Master::Lane.Get();
  if (lane && lane->isExistCharacterByTagInLane(status.CurrentLane, "Unit")) {
    // Only a unit in front of the enemy (to its left, or level with it) can be reached.
    canAttack = lane->IsAnyInReach(status.CurrentLane, "Unit", GetEntity().Position(), data.Range, false);
  }
  status.IsCanAttack = canAttack;
}

void EnemyController::AttackController() {
  if (stopAllAction || status.IsFreezing) return;
  CheckIsCanAttack();
  if (!status.IsCanAttack) return;
  // isFirstAttack turns true once the first strike has been made. That one comes without waiting;
  // later ones wait for the countdown, which stands still while no unit is in reach.
  if (!isFirstAttack) {
    Attack();
    isFirstAttack = true;
    return;
  }
  // The countdown runs by the frame time, 15 times over, once per tick.
  timeToAttack -= 15 * GetWorld().GetTime().DeltaTime();
  // With a frame time of 0.02 s each tick takes off 0.3, so a countdown of 1.5 lasts about five
  // ticks.
  if (timeToAttack <= 0) Attack();
}

void EnemyController::SetTimeToAttack() {
  timeToAttack = maxTimeToAttack - attackSpeedStep * data.AttackSpeed;
  if (timeToAttack <= 0) timeToAttack = minTimeToAttack;
}

void EnemyController::HealthController() {
  if (stopAllAction) return;
  const float ratio = status.CurrentHealth / data.Health;
  // Once the bar shows the health there is nothing to do until the health changes; this tick runs
  // fifty times a second for every enemy.
  Slider* bar = ratio != barSettledAt_ ? healthBar.Get() : nullptr;
  if (bar) {
    // The bar slides down smoothly and jumps up.
    if (bar->Value() > ratio) {
      // A step may overshoot: from 0.50 towards 0.48 a step of 0.03 gives 0.47, and the next tick
      // takes the other branch and sets 0.48.
      bar->SetValue(bar->Value() - barSlideSpeed * GetWorld().GetTime().DeltaTime());
    } else {
      bar->SetValue(ratio);
    }
    bar->GetEntity().SetActive(ratio != 1.0f);
    if (bar->Value() == std::clamp(ratio, 0.0f, 1.0f)) barSettledAt_ = ratio;
  }
  // Hits only lower the health; death is decided here, so several hits between two ticks still
  // lead to one call of Dead.
  if (status.CurrentHealth <= 0) Dead();
}

// ---- Hits and freezing ----

void EnemyController::GetHit(float damage, bool isCrit) {
  if (isCrit) {
    if (critical) {
      Entity* marker = GetWorld().Instantiate(*critical, &GetEntity());
      marker->SetLocalPosition(GetEntity().Position());
    } else {
      Log::Warning("The critical marker template \"Characters/Enemies/Critical\" is missing");
    }
    damage *= 2;
  }
  status.CurrentHealth -= damage;
}

void EnemyController::TakeHit(const HitSource& source, float damage, bool isCrit) {
  if (stopAllAction) return;
  const float before = status.CurrentHealth;
  GetHit(damage, isCrit);
  // Only health the enemy really had counts: a hit of 30 on 10 health leaves -20 and counts 10. A
  // further hit before the death tick counts 0, as `before` is then negative.
  const float lost = std::clamp(before - status.CurrentHealth, 0.0f, std::max(before, 0.0f));
  BattleDebrief::CountDamage(source, lost);
  // Credit goes to the hit that takes the health to zero or below, and a later one cannot take it
  // over; CountKill reads it when Dead runs.
  if (before > 0 && status.CurrentHealth <= 0 && killer_.kind == HitSource::Kind::None) killer_ = source;
}

void EnemyController::RemoveAllEffect() {
  if (PictureWidget* ice = freezeEffect.Get()) ice->GetEntity().SetActive(false);
}

// ---- Actions ----

void EnemyController::Idle() {
  if (stopAllAction) return;
  if (Animator* a = animator.Get()) a->speed = 1.0f;
  SetActionStatus("Idle");
  PlayAnimation("Idle");
}

void EnemyController::Walk() {
  if (stopAllAction) return;
  SetAnimatorSpeed(walkAnimationSpeed);
  SetActionStatus("Walk");
  PlayAnimation("Walk");
}

void EnemyController::Attack() {
  if (stopAllAction || !status.IsCanAttack) return;
  // While this is set, Update does not move the enemy and WalkController leaves its animation
  // alone; the end of the clip clears it.
  status.IsAttacking = true;
  if (Animator* a = animator.Get()) a->speed = 1.0f;
  SetActionStatus("Attack");
  SetTimeToAttack();
  PlayAnimation("Attack", [this] {
    status.IsAttacking = false;
    Idle();
  });
  // The weapon is live for a moment in the middle of the strike; a dead enemy strikes no more.
  Master::WaitAndDo(
      weaponLiveFrom,
      [this] {
        if (stopAllAction) return;
        Show(weapon, true);
        // This wait starts when the weapon is shown, so the weapon goes dark weaponLiveFrom plus
        // weaponLiveFor after the strike began. It needs no death check: Dead hides the weapon
        // too, and hiding it twice changes nothing.
        Master::WaitAndDo(weaponLiveFor, [this] { Show(weapon, false); }, &GetEntity(), false);
      },
      &GetEntity(), false);
}

void EnemyController::Dead() {
  if (stopAllAction) return;
  stopAllAction = true;
  Show(general, false);
  Show(weapon, false);
  SetActionStatus("Dead");
  // The collider goes at once while the body stays for the death clip and the fade, so nothing
  // collides with the corpse.
  if (BoxCollider* box = GetEntity().GetComponent<BoxCollider>()) GetWorld().Destroy(*box);
  DropGoldController();
  PlayDeathSound();
  CountKill();
  LeaveLaneAndCheckLevelComplete();
  PlayAnimation("Dead", [this] { FadeOutAndDestroy(); });
}

// Repeating an entry raises its odds: "0, 0, 1, 3" drops nothing two times in four, and one coin
// or three coins once in four each.
void EnemyController::DropGoldController() {
  // One entry of the drop table, each equally likely; a table without commas is a fixed count.
  std::vector<std::string> entries;
  std::string entry;
  for (char ch : data.CoinDrop) {
    if (ch == ',') {
      entries.push_back(std::move(entry));
      entry.clear();
    } else if (ch != ' ' && ch != '\t') {
      entry += ch;
    }
  }
  // The last entry has no comma after it. Pushing it here also means the list is never empty, so
  // the pick below has at least one choice.
  entries.push_back(std::move(entry));
  const std::string& picked = entries[GetWorld().GetRandom().Range(0, static_cast<int>(entries.size()))];

  int count = 0;
  const auto [end, error] = std::from_chars(picked.data(), picked.data() + picked.size(), count);
  // The whole entry must be read: "3x" stops at the x, and an empty entry, as after a trailing
  // comma, is an error, so both throw. "-1" passes and drops nothing.
  if (error != std::errc() || end != picked.data() + picked.size())
    throw DataError("Data/Characters/EnemyData", 0, "CoinDrop",
                    "enemy " + data.EnemyID + ": drop entry '" + picked + "' is not a whole number");
  if (count <= 0) return;

  GameplayController* gameplay = Master::Gameplay.Get();
  Entity* root = gameplay ? gameplay->gameplayRoot.Get() : nullptr;
  if (!root) return;  // outside a battle there is nothing to collect the gold
  const Template* coin = Master::GetTemplateByPath("GoldDrop");
  if (!coin) throw DataError("Templates/GoldDrop", 0, "", "the gold drop template is missing");
  const Vec2 at = GetEntity().Position();
  for (int i = 0; i < count; ++i) {
    Entity* drop = GetWorld().Instantiate(*coin, root);
    drop->SetPosition(at);
  }
  BattleDebrief::CountCoinsDropped(count);
}

// ---- Escape ----

void EnemyController::CollisionController(Entity& other) {
  // IsDestroyed keeps a further contact, while the destroyed entity can still report one, from
  // counting the escape twice.
  if (other.Name() != "OutOfScreenLeft" || GetEntity().IsDestroyed()) return;
  stopAllAction = true;
  if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->zombiesEscaped += 1;
  BattleDebrief::CountEscape(data.EnemyID, status.CurrentLane);
  LeaveLaneAndCheckLevelComplete();
  GetWorld().Destroy(GetEntity());
}

// ---- Helpers ----

void EnemyController::SetActionStatus(std::string_view actionType) {
  // Clearing all the flags first keeps at most one set; an unlisted name leaves none.
  action = Action{};
  if (actionType == "Idle") action.Idle = true;
  else if (actionType == "Walk") action.Walk = true;
  else if (actionType == "Attack") action.Attack = true;
  else if (actionType == "Dead") action.Dead = true;
}

void EnemyController::PlayAnimation(std::string_view animationClipName, std::function<void()> completion) {
  Animator* a = animator.Get();
  // WalkController calls Walk or Idle again on its ticks, and without this test the clip would
  // start over each time. The completion is then dropped uncalled, so a caller cannot count on it
  // when the clip is already playing.
  if (!a || a->CurrentStateName() == animationClipName) return;
  PlayAndWatchEnd(a, GetEntity(), animationClipName, std::move(completion));
}

void EnemyController::SpriteController() {
  if (!isAutoSetSprite) return;
  SpriteRenderer* renderer = spriteRenderer.Get();
  if (!renderer) return;
  const char* folder = action.Idle     ? "Idle"
                       : action.Walk   ? "Walk"
                       : action.Attack ? "Attack"
                       : action.Dead   ? "Dead"
                                       : "";
  ShowActionFrame(*renderer, folder, false);
  // A smaller y gives a higher order: an enemy at y 100 comes out 150 above one at y 250.
  renderer->sortingOrder = sortingOrderAtTop - static_cast<int>(GetEntity().LocalPosition().y);
}

// For EnemyID "03" and folder "Walk" this gives "Textures/Characters/Enemies/Enemy_03/Walk".
std::string EnemyController::SpriteFolder(const char* folder) const {
  return "Textures/Characters/Enemies/Enemy_" + data.EnemyID + "/" + folder;
}

void EnemyController::LeaveLaneAndCheckLevelComplete() {
  if (LaneController* lane = Master::Lane.Get()) lane->RemoveCharacterAtLane(status.CurrentLane, &GetEntity());
  if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->CheckLevelComplete();
}

void EnemyController::PlayDeathSound() {
  // Range leaves out its upper bound, as the pick in DropGoldController also needs, so the number
  // is 1, 2 or 3.
  PlaySound("snd_zombieDead" + std::to_string(GetWorld().GetRandom().Range(1, 4)), -1);
}

void EnemyController::CountKill() {
  if (QuestDataController* quests = Master::QuestData.Get()) quests->IncreaseProgressValue("01", 0, true);
  BattleDebrief::CountKill(killer_, data.EnemyID, status.CurrentLane, BattleDebrief::DistanceToLeftEdge(GetEntity()));
}

void EnemyController::ShakeBattleCamera(float time) {
  if (EffectController* effect = Master::Effect.Get()) effect->ShakeCamera(1, time, 3, 1);
}

}  // namespace lh
