// One frame of a battle with many units on the field and as many projectiles in flight: physics
// and the pair search, the units' four ticks and their sprite swaps, the projectiles' flight and edge
// checks; no drawing (headless). As on real build positions, no two units overlap: they stand along
// the five lanes of a five-lane level, 100 virtual pixels apart, the rows reaching as far to the left
// as the count needs (the field's pair search sweeps along the lanes). The projectiles fly right in
// five rows of their own above the field, 40 px apart, and are put back every second of game time,
// before any reaches the right edge. The level's waves are taken away: no enemy comes.

#include <benchmark/benchmark.h>

#include <vector>

#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/bullets/BulletController.h"
#include "battle/units/UnitController.h"
#include "bench/battle/kit/BattleBench.h"
#include "core/Master.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

constexpr int kFramesBetweenResets = 60;
/// Local x of the rightmost unit and projectile of a row, virtual pixels; the rows reach left from there.
constexpr float kRowEndX = 0;
constexpr float kUnitSpacing = 100;
/// The projectiles' rows: above the field, 40 px apart, their projectiles 40 px apart.
constexpr float kProjectileRowY = 420;
constexpr float kProjectileRowSpacing = 40;
constexpr float kProjectileSpacing = 40;
constexpr int kProjectileRows = 5;

void BM_BattleStepWithUnitsAndProjectiles(benchmark::State& state) {
  test::HeadlessGame game;
  // No waves: the units and projectiles are measured alone, and the battle never ends.
  if (const std::string problem = bench::StartFiveLaneBattle(game, true); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  World& world = game.GetWorld();
  GameplayController& gameplay = *Master::Gameplay;
  LaneController& lanes = *Master::Lane;
  const Template* unitPattern = Master::GetUnitTemplateByID("01");
  const Template* shotPattern = Master::GetTemplateByPath("Bullets/Bullet_01");
  const int laneCount = lanes.LaneCount();
  const int count = static_cast<int>(state.range(0));

  std::vector<UnitController*> units;
  for (int i = 0; i < count; ++i) {
    const int lane = 1 + i % laneCount;
    Entity* unit = world.Instantiate(*unitPattern, gameplay.unitsRoot.Get());
    unit->SetLocalPosition({kRowEndX - kUnitSpacing * static_cast<float>(i / laneCount),
                            lanes.positionOfLane.at(lane)->LocalPosition().y});
    lanes.SetCharacterAtLane(unit, lane);
    auto* controller = unit->GetComponent<UnitController>();
    controller->status.CurrentLane = lane;
    units.push_back(controller);
  }
  game.Step();  // the units take their stats
  for (UnitController* unit : units) unit->SetActive(true);

  struct Flying {
    Handle<Entity> shot;
    Vec2 start;
  };
  std::vector<Flying> flying;
  for (int i = 0; i < count; ++i) {
    Entity* shot = world.Instantiate(*shotPattern, gameplay.gameplayRoot.Get());
    const Vec2 start{kRowEndX - kProjectileSpacing * static_cast<float>(i / kProjectileRows),
                     kProjectileRowY + kProjectileRowSpacing * static_cast<float>(i % kProjectileRows)};
    shot->SetLocalPosition(start);
    shot->GetComponent<BulletController>()->damage = 10;
    flying.push_back({shot, start});
  }
  game.Step();  // the projectiles begin

  int frames = 0;
  for (auto _ : state) {
    bench::MeasuredFrame(world);
    if (++frames % kFramesBetweenResets == 0) {
      state.PauseTiming();
      for (const Flying& f : flying)
        if (Entity* e = f.shot.Get()) e->SetLocalPosition(f.start);
      state.ResumeTiming();
    }
  }
  int inFlight = 0;
  for (const Flying& f : flying) inFlight += f.shot ? 1 : 0;
  state.SetComplexityN(count);
  state.counters["units"] = lanes.CountCharactersByTag("Unit");
  state.counters["projectiles"] = inFlight;
}
BENCHMARK(BM_BattleStepWithUnitsAndProjectiles)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace lh
