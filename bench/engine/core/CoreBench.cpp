// Costs of the engine core that grow with the work: building templates and looking sprites up.

#include <benchmark/benchmark.h>

#include "app/Game.h"
#include "engine/core/World.h"
#include "engine/render/SpriteStore.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

void BM_InstantiateTemplate(benchmark::State& state) {
  test::HeadlessGame game;
  World& world = game.GetWorld();
  const Template* t = world.Templates().FindTemplate("Services/Kept Controllers");
  Entity& parent = world.CreateEntity("parent");
  for (auto _ : state) {
    Entity* e = world.Instantiate(*t, &parent);
    benchmark::DoNotOptimize(e);
    // Destroyed inside the timed loop, so the result is one build plus one removal; without this,
    // copies would pile up under the parent with every iteration.
    world.DestroyNow(*e);
  }
}
BENCHMARK(BM_InstantiateTemplate);

void BM_SpriteLookupByPath(benchmark::State& state) {
  test::HeadlessGame game;
  auto* store = game.GetWorld().GetSystem<SpriteStore>();
  const std::string path = "Textures/UI/icon";
  // Looked up once before timing, so that work done only on the first lookup of this path stays
  // out of the result.
  store->Find(path);
  for (auto _ : state) benchmark::DoNotOptimize(store->Find(path));
}
BENCHMARK(BM_SpriteLookupByPath);

void BM_FrameOfEmptyComponents(benchmark::State& state) {
  // Declares nothing but an empty description, so the time measured is the world's own cost of
  // carrying the entities and components through a frame.
  struct Idle : Component {
    static void Describe(ClassInfo<Idle>&) {}
  };
  test::HeadlessGame game;
  World& world = game.GetWorld();
  Entity& parent = world.CreateEntity("parent");
  for (int i = 0; i < state.range(0); ++i) world.CreateEntity("e", &parent).AddComponent<Idle>();
  for (auto _ : state) world.Step(1.0 / 60.0);
  // The fit needs this N: going from 1,000 to 10,000 entities, a linear cost shows about ten times
  // the time.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameOfEmptyComponents)->Arg(1000)->Arg(10000)->Complexity();

}  // namespace
}  // namespace lh
