// One frame of a battle in full fight: units of every kind shooting their projectiles at enemies of
// every kind walking in along five lanes, enemies striking the units they reach, deaths on both
// sides, coins dropping and being collected; no drawing (headless).
//
// The field is made of cells laid side by side along the lanes, each the width of the screen and
// each holding, per lane, four units on build positions at its left and sixteen enemies walking in
// from its right: 100 characters per cell over the five lanes, so 100, 1,000 and 10,000 characters
// are 1, 10 and 100 such battles next to each other, every character with as many neighbours as in
// one. The cells lie to the left of the escape mark, which the enemies walk away from.
//
// Every fifth frame the player's part is played between the measured frames, for one twelfth of the
// field in turn (so every character once a second, and their ticks spread over the frames as a
// battle's waves spread them): units that ran empty are tapped to reload, a fallen unit is replaced
// on its position, a fallen enemy by a fresh one at its cell's right end, and an enemy that walked
// through its cell is sent back there; every coin is tapped. The field fills the same way during the
// warm-up. The level's own waves are taken away and dead units do not lose the battle.
//
// Every size measures the same stretch of the fight, the 4 s after the warm-up: a battle changes as
// it goes on (units fall faster than they are replaced), so frames taken for as long as a size needs
// to fill the measuring time would compare an early fight at 10,000 with a late one at 1,000.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battle/GameplayController.h"
#include "battle/GoldDrop.h"
#include "battle/LaneController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/units/UnitController.h"
#include "bench/battle/kit/BattleBench.h"
#include "core/Master.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

constexpr int kLanes = 5;
constexpr int kUnitsPerLaneInCell = 4;
constexpr int kEnemiesPerLaneInCell = 16;
constexpr int kCharactersPerCell = kLanes * (kUnitsPerLaneInCell + kEnemiesPerLaneInCell);
constexpr int kUnitKinds = 8;
constexpr int kEnemyKinds = 9;
/// Local x of the right end of the first cell (left of the escape mark at -700), and a cell's width.
constexpr float kFieldRightX = -820;
constexpr float kCellWidth = 1280;
/// Where a cell's units stand, from its left end, and how far apart.
constexpr float kFirstUnitX = 60;
constexpr float kUnitSpacing = 100;
/// Where a cell's enemies start, from its left end: spread up to its right end.
constexpr float kFirstEnemyX = 520;
/// Frames between the player's turns, and the parts of the field they take in turn.
constexpr int kFramesBetweenTurns = 5;
constexpr size_t kTurnsPerRound = 12;
constexpr int kFramesPerSecond = 60;
/// Seconds of fight before the frames measured: by then units and enemies fall every second.
constexpr int kWarmUpSeconds = 8;
/// The frames measured, at every size.
constexpr int kMeasuredFrames = 4 * kFramesPerSecond;

std::string Kind(int index) {
  return std::string(1, static_cast<char>('0' + index / 10)) + static_cast<char>('0' + index % 10);
}

class CombatField {
 public:
  CombatField(World& world, int characters) : world_(world), gameplay_(*Master::Gameplay), lanes_(*Master::Lane) {
    const int cells = characters / kCharactersPerCell > 0 ? characters / kCharactersPerCell : 1;
    for (int cell = 0; cell < cells; ++cell) {
      const float left = kFieldRightX - kCellWidth * static_cast<float>(cell + 1);
      for (int lane = 1; lane <= kLanes; ++lane) {
        const float y = lanes_.positionOfLane.at(lane)->LocalPosition().y;
        for (int i = 0; i < kUnitsPerLaneInCell; ++i) {
          const int kind = 1 + (cell * kLanes * kUnitsPerLaneInCell + (lane - 1) * kUnitsPerLaneInCell + i) % kUnitKinds;
          units_.push_back({Kind(kind), lane, {left + kFirstUnitX + kUnitSpacing * static_cast<float>(i), y}, {}, {}, false});
        }
        for (int i = 0; i < kEnemiesPerLaneInCell; ++i) {
          const int kind = 1 + (cell * kLanes * kEnemiesPerLaneInCell + (lane - 1) * kEnemiesPerLaneInCell + i) % kEnemyKinds;
          const float along = static_cast<float>(i) / static_cast<float>(kEnemiesPerLaneInCell);
          const float x = left + kFirstEnemyX + (kCellWidth - kFirstEnemyX) * along;
          enemies_.push_back({Kind(kind), lane, {x, y - 30}, left, {}, false});
        }
      }
    }
  }

  /// The player's turn: reloads, coins, and the fallen replaced, in one part of the field.
  void PlayersTurn() {
    const size_t part = turns_++ % kTurnsPerRound;
    for (size_t i = part; i < units_.size(); i += kTurnsPerRound) {
      UnitController* unit = units_[i].controller.Get();
      if (unit && unit->status.CurrentAmmo <= 0 && !unit->action.Reload) unit->OnTouchIn();
    }
    for (GoldDrop* coin : world_.FindComponents<GoldDrop>()) {
      if (!coin->IsCollecting()) {
        coin->OnTouchIn();
        ++coinsCollected_;
      }
    }
    for (size_t i = part; i < enemies_.size(); i += kTurnsPerRound) {
      Entity* enemy = enemies_[i].enemy.Get();
      if (enemy && enemy->LocalPosition().x < enemies_[i].cellLeft) enemy->SetLocalPosition(enemies_[i].start);
    }
    Replenish(part);
  }

  int UnitsStanding() const {
    int n = 0;
    for (const UnitSlot& slot : units_) n += slot.controller && !slot.controller->action.Dead ? 1 : 0;
    return n;
  }
  int EnemiesStanding() const {
    int n = 0;
    for (const EnemySlot& slot : enemies_) n += slot.enemy ? 1 : 0;
    return n;
  }
  /// Fallen and replaced so far.
  int UnitsFell() const { return unitsFell_; }
  int EnemiesFell() const { return enemiesFell_; }
  int CoinsCollected() const { return coinsCollected_; }

 private:
  struct UnitSlot {
    std::string kind;
    int lane;
    Vec2 at;
    Handle<Entity> unit;
    Handle<UnitController> controller;
    bool filled = false;
  };
  struct EnemySlot {
    std::string kind;
    int lane;
    Vec2 start;
    float cellLeft;
    Handle<Entity> enemy;
    bool filled = false;
  };

  /// Puts a fresh unit or enemy where one is gone. A unit takes its stats in a frame of its own
  /// before it is placed, as when the player drops a card.
  void Replenish(size_t part) {
    std::vector<UnitSlot*> newUnits;
    for (size_t i = part; i < units_.size(); i += kTurnsPerRound) {
      UnitSlot& slot = units_[i];
      if (slot.unit) continue;
      Entity* unit = world_.Instantiate(*Master::GetUnitTemplateByID(slot.kind), gameplay_.unitsRoot.Get());
      unit->SetLocalPosition(slot.at);
      slot.unit = unit;
      slot.controller = unit->GetComponent<UnitController>();
      unitsFell_ += slot.filled ? 1 : 0;
      slot.filled = true;
      newUnits.push_back(&slot);
    }
    for (size_t i = part; i < enemies_.size(); i += kTurnsPerRound) {
      EnemySlot& slot = enemies_[i];
      if (slot.enemy) continue;
      Entity* enemy = world_.Instantiate(*Master::GetEnemyTemplateByID(slot.kind), gameplay_.enemiesRoot.Get());
      enemy->SetLocalPosition(slot.start);
      enemy->GetComponent<EnemyController>()->status.CurrentLane = slot.lane;
      lanes_.SetCharacterAtLane(enemy, slot.lane);
      slot.enemy = enemy;
      enemiesFell_ += slot.filled ? 1 : 0;
      slot.filled = true;
    }
    if (newUnits.empty()) return;
    world_.Step(test::HeadlessGame::kFrame);
    for (UnitSlot* slot : newUnits) {
      UnitController* unit = slot->controller.Get();
      if (!unit) continue;
      lanes_.SetCharacterAtLane(&unit->GetEntity(), slot->lane);
      unit->status.CurrentLane = slot->lane;
      unit->SetActive(true);
    }
  }

  World& world_;
  GameplayController& gameplay_;
  LaneController& lanes_;
  std::vector<UnitSlot> units_;
  std::vector<EnemySlot> enemies_;
  size_t turns_ = 0;
  int unitsFell_ = 0;
  int enemiesFell_ = 0;
  int coinsCollected_ = 0;
};

void BM_CombatStep(benchmark::State& state) {
  test::HeadlessGame game;
  if (const std::string problem = bench::StartFiveLaneBattle(game, true); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  World& world = game.GetWorld();
  const int count = static_cast<int>(state.range(0));
  CombatField field(world, count);
  // Some fight first, so that the frames measured see shots, strikes and deaths.
  for (int frame = 1; frame <= kWarmUpSeconds * kFramesPerSecond; ++frame) {
    world.Step(test::HeadlessGame::kFrame);
    if (frame % kFramesBetweenTurns == 0) field.PlayersTurn();
  }

  const int unitsWarm = field.UnitsFell();
  const int enemiesWarm = field.EnemiesFell();
  int frames = 0;
  for (auto _ : state) {
    bench::MeasuredFrame(world);
    if (++frames % kFramesBetweenTurns == 0) {
      state.PauseTiming();
      field.PlayersTurn();
      state.ResumeTiming();
    }
  }
  GameplayController& gameplay = *Master::Gameplay;
  state.SetComplexityN(count);
  state.counters["units"] = field.UnitsStanding();
  state.counters["enemies"] = field.EnemiesStanding();
  // Fallen and replaced, during the warm-up and during the frames measured.
  state.counters["enemiesFellWarm"] = enemiesWarm;
  state.counters["unitsFellWarm"] = unitsWarm;
  state.counters["enemiesFell"] = field.EnemiesFell() - enemiesWarm;
  state.counters["unitsFell"] = field.UnitsFell() - unitsWarm;
  state.counters["coins"] = field.CoinsCollected();
  // 1 while the battle runs: an escaped enemy would end it and the frames measured would be idle.
  state.counters["running"] = world.GetTime().TimeScale() > 0 && gameplay.zombiesEscaped == 0;
}
BENCHMARK(BM_CombatStep)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace lh
