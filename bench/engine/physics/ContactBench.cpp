// Contact detection over moving colliders in horizontal lanes: the sort-and-sweep pair search
// against the plain all-pairs loop, at 1,000 and 10,000 colliders. The field grows with the count so
// each collider has a few neighbours, as in a crowded battle; each step every collider moves (walkers
// left, shots right, wrapping at the ends) and the step finds the pairs and reports the new ones.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include <unistd.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
namespace fs = std::filesystem;
using namespace lh;

/// The least a world needs to start: one empty scene, in a temporary folder.
class BenchStore {
 public:
  BenchStore() : root_(fs::temp_directory_path() / ("lanehold-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(root_ / "Scenes");
    std::ofstream(root_ / "Scenes/BuildSettings.xml") << "<BuildSettings><Scene name=\"Empty\"/></BuildSettings>";
    std::ofstream(root_ / "Scenes/Empty.xml") << "<Scene/>";
  }
  ~BenchStore() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

void ContactStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto search = state.range(1) ? PairSearch::AllPairs : PairSearch::SortAndSweep;
  BenchStore store;
  ComponentRegistry registry;
  registry.Add<BoxCollider>("BoxCollider");
  WorldOptions options;
  options.resources = store.Root();
  World world(registry, options);
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
  physics.SetPairSearch(search);

  constexpr int kLanes = 8;
  const float width = count / 100.0f;  // world units: about 12 colliders per unit of lane
  std::mt19937 random(1);
  std::uniform_real_distribution<float> along(0, width);
  std::vector<Entity*> movers;
  std::vector<float> speeds;
  for (int i = 0; i < count; ++i) {
    Entity& e = world.CreateEntity("c");
    e.SetLayer(i % 3 == 0 ? 10 : 9);
    e.SetPosition({along(random), -0.8f + 1.6f * (i % kLanes) / (kLanes - 1)});
    e.AddComponent<BoxCollider>().SetSize({0.1f, 0.12f});
    movers.push_back(&e);
    speeds.push_back(i % 3 == 0 ? 0.02f : -0.004f);  // shots fly right, walkers go left
  }
  physics.Step(1 / 60.0f);

  for (auto _ : state) {
    state.PauseTiming();
    for (size_t i = 0; i < movers.size(); ++i) {
      Vec2 p = movers[i]->Position();
      p.x += speeds[i];
      if (p.x < 0) p.x += width;
      if (p.x > width) p.x -= width;
      movers[i]->SetPosition(p);
    }
    state.ResumeTiming();
    physics.Step(1 / 60.0f);
    benchmark::DoNotOptimize(physics.ContactCount());
  }
  state.counters["touching"] = static_cast<double>(physics.ContactCount());
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(ContactStep)
    ->ArgNames({"colliders", "allPairs"})
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
