// One frame of a battle with many enemies: physics and contacts, the enemies' walk, attack and
// health ticks, their lane queries, the HUD; no drawing (headless). The enemies are spread evenly
// over the lanes of a five-lane level and along them, from the right edge to near the left one, and
// are put back at their starting places every 5 s of game time so that none walks off the field;
// the level's own waves are sent back to the right edge likewise.

#include <benchmark/benchmark.h>

#include <vector>

#include "battle/GameplayController.h"
#include "battle/LaneController.h"
#include "battle/enemies/EnemyController.h"
#include "bench/battle/kit/BattleBench.h"
#include "core/Master.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

constexpr int kFramesBetweenResets = 300;
/// Local x of the first and the last enemy of a lane, virtual pixels.
constexpr float kFirstX = 700;
constexpr float kLastX = -500;

void BM_BattleStep(benchmark::State& state) {
  test::HeadlessGame game;
  if (const std::string problem = bench::StartFiveLaneBattle(game, false); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  World& world = game.GetWorld();
  GameplayController& gameplay = *Master::Gameplay;
  LaneController& lanes = *Master::Lane;
  const Template* pattern = Master::GetEnemyTemplateByID("01");
  const int laneCount = lanes.LaneCount();
  const int count = static_cast<int>(state.range(0));

  struct Placed {
    Handle<Entity> enemy;
    Vec2 start;
  };
  std::vector<Placed> placed;
  for (int i = 0; i < count; ++i) {
    const int lane = 1 + i % laneCount;
    Entity* enemy = world.Instantiate(*pattern, gameplay.enemiesRoot.Get());
    const float along = static_cast<float>(i / laneCount) / static_cast<float>(count / laneCount + 1);
    const float x = kFirstX + (kLastX - kFirstX) * along;
    const Vec2 start{x, lanes.positionOfLane.at(lane)->LocalPosition().y - 30};
    enemy->SetLocalPosition(start);
    enemy->GetComponent<EnemyController>()->status.CurrentLane = lane;
    lanes.SetCharacterAtLane(enemy, lane);
    placed.push_back({enemy, start});
  }
  game.Step();  // the enemies begin

  int frames = 0;
  for (auto _ : state) {
    bench::MeasuredFrame(world);
    if (++frames % kFramesBetweenResets == 0) {
      state.PauseTiming();
      for (const Placed& p : placed)
        if (Entity* e = p.enemy.Get()) e->SetLocalPosition(p.start);
      // The level's own waves walk in too: send them back to the right edge so none escapes.
      for (const auto& e : gameplay.enemiesRoot->Children())
        if (e->LocalPosition().x < 0) e->SetLocalPosition({kFirstX, e->LocalPosition().y});
      state.ResumeTiming();
    }
  }
  state.SetComplexityN(count);
  state.counters["enemiesAlive"] = lanes.CountCharactersByTag("Enemy");
  // 1 while the battle runs: an escaped enemy would end it and the frames measured would be idle.
  state.counters["running"] = world.GetTime().TimeScale() > 0 && gameplay.zombiesEscaped == 0;
}
BENCHMARK(BM_BattleStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace lh
