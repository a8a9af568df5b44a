// The campaign run of the simulator: the bot plays levels 1 to 45 from a fresh save, one attempt
// each, with the purchases between levels, as `lanehold-sim --campaign --attempts 1` does. The
// target is under 60 s of wall time on one core for the whole campaign; the first stage alone shows
// the start-up and scene-load share (short battles, as many boots). One campaign is one iteration.

#include <benchmark/benchmark.h>

#include <string>

#include "app/sim/Campaign.h"
#include "tests/support/HeadlessGame.h"

namespace lh::sim {
namespace {

void BM_Campaign(benchmark::State& state) {
  CampaignOptions options;
  options.resources = test::ResourceFolder();
  std::string problem;
  options.levels = ParseLevels("1-" + std::to_string(state.range(0)), 45, problem);
  options.attempts = 1;
  int won = 0;
  for (auto _ : state) {
    const CampaignResult run = RunCampaign(options);
    won = 0;
    for (const LevelRow& row : run.levels) won += row.result.won;
    benchmark::DoNotOptimize(won);
  }
  state.counters["levelsWon"] = won;
  state.counters["levels"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_Campaign)->Arg(15)->Arg(45)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace lh::sim
