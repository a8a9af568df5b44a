#include "app/sim/Bot.h"

#include "app/sim/Field.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <vector>

#include "battle/GameplayController.h"
#include "battle/GoldDrop.h"
#include "battle/LaneController.h"
#include "battle/cards/SkillSelect.h"
#include "battle/cards/UnitSelect.h"
#include "battle/enemies/EnemyController.h"
#include "battle/modes/BattleMode.h"
#include "battle/units/UnitController.h"
#include "core/Master.h"
#include "data/UnitDataController.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "ui/LevelCompleteDialog.h"
#include "ui/UIController.h"
#include "ui/UIControllerGameplay.h"

namespace lh::sim {

namespace {

/// Frames a drag takes from the card to where it is let go.
constexpr int kDragMoves = 12;
/// Where a unit is tapped, above its feet (world units): on its body, as a player aims.
constexpr float kUnitTapLift = 15.0f / kPixelsPerUnit;
/// Real seconds a dialog is left alone before its button is pressed (again).
constexpr double kDialogPatience = 1.0;
/// Where the battle scene puts the escape mark, virtual pixels from the middle of the screen.
constexpr float kEscapeMarkPx = -700;
/// The longest press on a unit for its upgrade, real seconds.
constexpr double kLongestUpgradePress = 3.0;

/// What the bot sees of an enemy.
struct Foe {
  Vec2 at;
  int lane = 0;
  float health = 0;
  bool striking = false;
};

/// What it sees of a build position.
struct Spot {
  Entity* position = nullptr;
  int lane = 0;
  bool free = false;
};

std::vector<Foe> Foes(const Field& field) {
  std::vector<Foe> foes;
  for (const EnemyController* enemy : field.enemies) {
    const Entity& e = enemy->GetEntity();
    foes.push_back({e.Position(), enemy->status.CurrentLane, std::max(0.0f, enemy->status.CurrentHealth),
                    enemy->status.IsAttacking || enemy->status.IsCanAttack});
  }
  return foes;
}

int LaneOf(const Entity& position) {
  const Entity* lane = position.Parent();
  if (!lane || lane->Name().rfind("Lane_", 0) != 0) return 0;
  return std::atoi(lane->Name().c_str() + 5);
}

std::vector<Spot> Spots() {
  std::vector<Spot> spots;
  const LaneController* lanes = Master::Lane.Get();
  if (!lanes) return spots;
  for (const auto& at : lanes->listUnitAtPosition) {
    Entity* position = at.position.Get();
    if (!position) continue;
    spots.push_back({position, LaneOf(*position), lanes->GetUnitAtPosition(position) == nullptr});
  }
  return spots;
}

/// The card bar named `gridName` of the battle, found once and kept in `cache`.
Entity* Grid(const char* gridName, Handle<Entity>& cache) {
  if (Entity* grid = cache.Get()) return grid;
  const GameplayController* gameplay = Master::Gameplay.Get();
  Entity* grid = gameplay ? Master::GetChildByName(gameplay->gameplayRoot.Get(), gridName) : nullptr;
  cache = Handle<Entity>(grid);
  return grid;
}

template <class Card>
std::vector<Card*> Cards(Entity* grid) {
  std::vector<Card*> cards;
  if (!grid) return cards;
  for (const auto& child : grid->Children())
    if (auto* card = child->GetComponent<Card>(); card && !child->IsDestroyed()) cards.push_back(card);
  return cards;
}

/// The world x of the escape mark (the left edge the enemies must not pass).
float EscapeX() {
  const GameplayController* gameplay = Master::Gameplay.Get();
  const Entity* mark = gameplay ? gameplay->outOfScreenPos[GameplayController::Left].Get() : nullptr;
  return mark ? mark->Position().x : kEscapeMarkPx / kPixelsPerUnit;
}

/// How fast a unit's shot countdown runs down: 15 × frame time every 0.2 s tick, per second.
constexpr float kCountdownPerSecond = 1.25f;

/// A unit's damage per second with its current stats, by the shot countdown the unit starts from.
float Firepower(const UnitController& unit) {
  const UnitDataController* store = Master::UnitData.Get();
  const float longest = store ? store->maxTimeToShoot : 7.0f;
  const float shortest = store ? store->minTimeToShoot : 0.2f;
  const float countdown = std::max(shortest, longest - 0.1f * unit.data.AttackSpeed);
  return unit.data.Damage * kCountdownPerSecond / countdown;
}

/// The nearest enemy to the escape mark, or null.
const Foe* Nearest(const std::vector<Foe>& foes) {
  const Foe* nearest = nullptr;
  for (const Foe& foe : foes)
    if (!nearest || foe.at.x < nearest->at.x) nearest = &foe;
  return nearest;
}

}  // namespace

Vec2 Bot::ToScreen(Vec2 world) const { return Master::UIGameplay->camera->WorldToVirtualPoint(world); }

void Bot::Act(const Field& field) {
  field_ = &field;
  if (leftResult_ || !Master::Gameplay || !Master::UIGameplay || !Master::UIGameplay->camera) return;
  if (upgrading_) {
    KeepUpgrading();
    return;
  }
  if (!hand_.Free()) return;
  if (Master::isGameStart && !Master::isLevelComplete) {
    ActInBattle();
  } else if (Master::isLevelComplete) {
    ActOnDialogs();
  }
}

void Bot::ActInBattle() {
  if (Reload() || UseSkillsInDanger() || PlaceUnit() || CollectCoin() || LayMine()) return;
  StartUpgrade();
}

bool Bot::Reload() {
  const std::vector<Foe> foes = Foes(*field_);
  UnitController* best = nullptr;
  float bestThreat = std::numeric_limits<float>::max();
  for (UnitController* unit : field_->units) {
    if (unit->action.Reload || !unit->reloadAlert || !unit->reloadAlert->ActiveSelf()) continue;
    float nearest = std::numeric_limits<float>::max();
    for (const Foe& foe : foes)
      if (foe.lane == unit->status.CurrentLane) nearest = std::min(nearest, foe.at.x);
    if (!best || nearest < bestThreat) {
      best = unit;
      bestThreat = nearest;
    }
  }
  if (!best) return false;
  hand_.Tap(ToScreen(best->GetEntity().Position() + Vec2{0, kUnitTapLift}));
  return true;
}

bool Bot::UseSkill(const std::string& skillID, Vec2 target) {
  for (SkillSelect* card : Cards<SkillSelect>(Grid("SkillSelectGrid", skillGrid_))) {
    if (card->skillData.SkillID != skillID || card->isLock || !card->isCanSelect || card->isCountingdown) continue;
    hand_.Drag(ToScreen(card->GetEntity().Position()), ToScreen(target), kDragMoves);
    return true;
  }
  return false;
}

bool Bot::UseSkillsInDanger() {
  const std::vector<Foe> foes = Foes(*field_);
  const Foe* nearest = Nearest(foes);
  if (!nearest) return false;
  const bool close = (nearest->at.x - EscapeX()) * kPixelsPerUnit < kDangerPx;
  bool striking = false;
  for (const Foe& foe : foes) striking = striking || foe.striking;
  if (!close && !striking) return false;
  if (UseSkill("02", nearest->at)) return true;
  // The airstrike goes over the lane that carries the most enemy health, where its enemies stand.
  std::map<int, float> health;
  std::map<int, float> weightedX;
  std::map<int, float> y;
  for (const Foe& foe : foes) {
    health[foe.lane] += foe.health;
    weightedX[foe.lane] += foe.at.x * foe.health;
    y[foe.lane] = foe.at.y;
  }
  int lane = 0;
  for (const auto& [l, h] : health)
    if (lane == 0 || h > health[lane]) lane = l;
  if (lane > 0 && health[lane] > 0) return UseSkill("03", {weightedX[lane] / health[lane], y[lane]});
  return false;
}

bool Bot::PlaceUnit() {
  const GameplayController* gameplay = Master::Gameplay.Get();
  if (gameplay->isBlockUnitSelectByEnemy) return false;
  const std::vector<Spot> spots = Spots();
  std::map<int, int> freeIn;
  for (const Spot& spot : spots)
    if (spot.free) ++freeIn[spot.lane];
  if (freeIn.empty()) return false;

  // Each lane's firepower and the enemy health walking in it.
  std::map<int, float> fire;
  std::map<int, int> count;
  for (UnitController* unit : field_->units) {
    fire[unit->status.CurrentLane] += Firepower(*unit);
    ++count[unit->status.CurrentLane];
  }
  std::map<int, float> health;
  for (const Foe& foe : Foes(*field_)) health[foe.lane] += foe.health;

  int lane = 0;
  float bestNeed = -1;
  for (const auto& [l, free] : freeIn) {
    // The lane whose enemies outweigh its fire most comes first; then a lane without a unit; then
    // the lane with the fewest units.
    const float need = health[l] > 0 ? 1000 + health[l] / (fire[l] + 1) : count[l] == 0 ? 100 : 1.0f / (1 + count[l]);
    if (need > bestNeed) {
      bestNeed = need;
      lane = l;
    }
  }
  // While a lane has no unit the cheapest card covers it soonest; after that the dearest one.
  const bool cover = count[lane] == 0;
  UnitSelect* card = nullptr;
  for (UnitSelect* c : Cards<UnitSelect>(Grid("UnitSelectGrid", unitGrid_))) {
    if (c->isLock || !c->isCanSelect || c->isCountingdown || gameplay->gold < c->unitData.Price) continue;
    if (!card || (cover ? c->unitData.Price < card->unitData.Price : c->unitData.Price > card->unitData.Price)) card = c;
  }
  if (!card) return false;
  const bool front = card->unitData.Range < kShortReach;
  Entity* target = nullptr;
  for (const Spot& spot : spots) {
    if (!spot.free || spot.lane != lane) continue;
    const float x = spot.position->Position().x;
    if (!target || (front ? x > target->Position().x : x < target->Position().x)) target = spot.position;
  }
  if (!target) return false;
  hand_.Drag(ToScreen(card->GetEntity().Position()), ToScreen(target->Position()), kDragMoves);
  return true;
}

bool Bot::CollectCoin() {
  for (GoldDrop* coin : field_->coins) {
    if (coin->GetEntity().IsDestroyed() || coin->IsCollecting() || coin->GetEntity().GetComponent<Rigidbody>()) continue;
    hand_.Tap(ToScreen(coin->GetEntity().Position()));
    return true;
  }
  return false;
}

bool Bot::LayMine() {
  const std::vector<Foe> foes = Foes(*field_);
  const Foe* nearest = Nearest(foes);
  if (!nearest) return false;
  // The free position of the enemy's lane nearest in front of it, right of every unit of the lane.
  float frontUnit = -std::numeric_limits<float>::max();
  for (UnitController* unit : field_->units)
    if (unit->status.CurrentLane == nearest->lane) frontUnit = std::max(frontUnit, unit->GetEntity().Position().x);
  Entity* target = nullptr;
  for (const Spot& spot : Spots()) {
    const float x = spot.position->Position().x;
    if (!spot.free || spot.lane != nearest->lane || x <= frontUnit || x >= nearest->at.x) continue;
    if (!target || x > target->Position().x) target = spot.position;
  }
  return target && UseSkill("01", target->Position());
}

bool Bot::StartUpgrade() {
  for (UnitController* unit : field_->units) {
    if (!unit->status.IsCanUpgrade || unit->status.IsUpgraded || !unit->isEnoughGoldToUpgrade ||
        unit->status.IsFreezing)
      continue;
    upgrading_ = &unit->GetEntity();
    upgradeSince_ = world_.GetTime().RealTimeSinceStartup();
    hand_.Press(ToScreen(unit->GetEntity().Position() + Vec2{0, kUnitTapLift}));
    return true;
  }
  return false;
}

void Bot::KeepUpgrading() {
  const UnitController* unit = nullptr;
  for (UnitController* u : field_->units)
    if (&u->GetEntity() == upgrading_) unit = u;
  const bool timeUp = world_.GetTime().RealTimeSinceStartup() - upgradeSince_ > kLongestUpgradePress;
  // Let go once the upgrade is done, the unit is gone, the press has lasted long enough, a unit
  // needs a reload or the battle is over.
  bool reload = false;
  for (UnitController* u : field_->units) reload = reload || (u->reloadAlert && u->reloadAlert->ActiveSelf());
  if (!unit || unit->status.IsUpgraded || timeUp || reload || !Master::isGameStart) {
    hand_.Release();
    upgrading_ = nullptr;
  }
}

void Bot::ActOnDialogs() {
  if (leftResult_) return;
  auto& shown = UIController::Dialog::listDialogShowing();
  Entity* top = nullptr;
  for (const auto& dialog : shown)
    if (dialog) top = dialog.Get();
  if (!top || !UIController::Dialog::camera) return;
  const double now = world_.GetTime().RealTimeSinceStartup();
  if (dialogTapAt_ >= 0 && now - dialogTapAt_ < kDialogPatience) return;
  const char* buttonName = nullptr;
  if (const LevelCompleteDialog* result = top->GetComponent<LevelCompleteDialog>()) {
    if (!result->isCanClick) return;
    // A daily or endless battle has no next level: the bot goes back to the map.
    if (BattleMode::Current() != BattleMode::Kind::Campaign) {
      buttonName = "MenuButton";
    } else {
      buttonName = result->isVictory ? "NextButton" : "ReplayButton";
    }
  } else if (Master::GetChildByName(top, "CloseButton")) {
    buttonName = "CloseButton";
  } else if (Master::GetChildByName(top, "NoButton")) {
    buttonName = "NoButton";
  }
  Entity* button = buttonName ? Master::GetChildByName(top, buttonName) : nullptr;
  if (!button) return;
  if (dialogTapAt_ < 0) {
    // A dialog is pressed only after it has been on show for a moment, as a person reads it.
    dialogTapAt_ = now;
    return;
  }
  hand_.Tap(UIController::Dialog::camera->WorldToVirtualPoint(button->Position()));
  dialogTapAt_ = now;
  if (top->GetComponent<LevelCompleteDialog>()) leftResult_ = true;
}

}  // namespace lh::sim
