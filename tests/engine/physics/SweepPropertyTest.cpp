// Property: on random moving scenes, the contacts reported equal those of the plain definition
// (every pair of taking-part colliders of different entities on colliding layers whose world boxes
// overlap, reported when it begins), whichever pair search the world runs; and the sweep finds the
// same pairs as the plain loop on the same proxies.

#include <algorithm>
#include <random>
#include <set>

#include "engine/physics/AllPairs.h"
#include "engine/physics/SortAndSweep.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

struct SceneCase {
  std::uint32_t seed;
  PairSearch search;
};
class SweepPropertyTest : public PhysicsTest, public ::testing::WithParamInterface<SceneCase> {
 protected:
  // Seeded from the case, so a failing scene can be run again.
  std::mt19937 random{GetParam().seed};
  Entity* scaledRoot = nullptr;
  int made = 0;

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
  bool Chance(float p) { return Uniform(0, 1) < p; }

  void MakeOne() {
    static constexpr int kLayers[] = {0, 8, 9, 10};
    const int layer = kLayers[random() % 4];
    // The counter never goes back, so names stay unique even after entities are destroyed. The
    // pair sets identify colliders by name and rely on this.
    const std::string name = "c" + std::to_string(made++);
    // Some in virtual pixels under a scaled root, some with empty width or height.
    const bool scaled = Chance(0.3f);
    // Cancels the root's scale of 1/360: a width of 1.0 * 360 under the root is again 1.0 in the
    // world, so scaled and plain boxes share one area and can meet.
    const float unit = scaled ? 360.0f : 1.0f;
    Vec2 size{Uniform(0, 1.2f) * unit, Uniform(0, 0.8f) * unit};
    if (Chance(0.05f)) size.x = 0;
    Entity& e = Box(name, {}, size, layer, scaled ? scaledRoot : nullptr);
    e.SetLocalPosition(Vec2{Uniform(-5, 5), Uniform(-1, 1)} * unit);
    ColliderOf(e).isTrigger = Chance(0.2f);
    ColliderOf(e).SetOffset(Vec2{Uniform(-0.1f, 0.1f), 0} * unit);
    if (Chance(0.1f)) ColliderOf(e).SetEnabled(false);
    if (Chance(0.05f)) e.SetActive(false);
  }

  std::vector<BoxCollider*> Colliders() {
    std::vector<BoxCollider*> all;
    for (const auto& root : world->Roots()) root->GetComponentsInChildren(all, true);
    // A collider that is no longer alive can still be reached through its entity, and must count
    // neither as touching nor as a candidate for Shake.
    std::erase_if(all, [](BoxCollider* c) { return !c->IsAlive(); });
    return all;
  }

  void Shake() {
    auto all = Colliders();
    for (BoxCollider* c : all) {
      Entity& e = c->GetEntity();
      // The scaled root is the only parent in this scene, so having a parent means the local units
      // are pixels.
      const float unit = e.Parent() ? 360.0f : 1.0f;
      // Small steps make contacts begin and end at the edges while the left-to-right order changes
      // little; the rare leap on the next line moves a box far through that order.
      if (Chance(0.5f)) e.SetLocalPosition(e.LocalPosition() + Vec2{Uniform(-0.05f, 0.05f), Uniform(-0.05f, 0.05f)} * unit);
      if (Chance(0.02f)) e.SetLocalPosition(Vec2{Uniform(-5, 5), Uniform(-1, 1)} * unit);
      if (Chance(0.03f)) c->SetEnabled(!c->Enabled());
      if (Chance(0.02f)) e.SetActive(!e.ActiveSelf());
      // Layers 8 and 9 do not collide with each other, so this can begin or end a contact without
      // any movement.
      if (Chance(0.01f)) e.SetLayer(e.Layer() == 9 ? 8 : 9);
    }
    for (int i = 0; i < 2 && !all.empty(); ++i) {
      BoxCollider* victim = all[random() % all.size()];
      // Both picks come from the same list and may hit the same collider, hence the check before
      // destroying.
      if (victim->IsAlive()) world->Destroy(victim->GetEntity());
    }
    MakeOne();
    MakeOne();
  }

  /// The touching pairs by definition, as "lower name|higher name".
  std::set<std::string> Touching() {
    std::set<std::string> pairs;
    auto all = Colliders();
    for (size_t i = 0; i < all.size(); ++i) {
      // Starting at i + 1 visits each pair once. No test for a shared entity is needed, since Box
      // gives each entity a single collider.
      for (size_t j = i + 1; j < all.size(); ++j) {
        BoxCollider& a = *all[i];
        BoxCollider& b = *all[j];
        if (!a.TakesPart() || !b.TakesPart()) continue;
        if (!physics->LayerCollisions().Collide(a.Layer(), b.Layer())) continue;
        if (!a.WorldBox().Overlaps(b.WorldBox())) continue;
        const std::string& x = a.GetEntity().Name();
        const std::string& y = b.GetEntity().Name();
        // Names compare as text, so c2 and c10 always give "c10|c2", whichever comes first in the
        // list.
        pairs.insert(x < y ? x + "|" + y : y + "|" + x);
      }
    }
    return pairs;
  }

  /// What both sides hear for the pairs that begin.
  static std::vector<std::string> Heard(const std::set<std::string>& before, const std::set<std::string>& now,
                                        const std::set<std::string>& triggers) {
    std::vector<std::string> heard;
    for (const std::string& p : now) {
      // A pair that was already touching is silent. A new "c10|c2" where c2 is a trigger yields
      // "c10 trigger c2" and "c2 trigger c10".
      if (before.contains(p)) continue;
      const std::string x = p.substr(0, p.find('|'));
      const std::string y = p.substr(p.find('|') + 1);
      const char* kind = triggers.contains(x) || triggers.contains(y) ? " trigger " : " contact ";
      heard.push_back(x + kind + y);
      heard.push_back(y + kind + x);
    }
    std::sort(heard.begin(), heard.end());
    return heard;
  }

  std::set<std::string> Triggers() {
    std::set<std::string> names;
    for (BoxCollider* c : Colliders()) {
      if (c->isTrigger) names.insert(c->GetEntity().Name());
    }
    return names;
  }
};

TEST_P(SweepPropertyTest, ReportsExactlyTheContactsThatBegin) {
  physics->SetPairSearch(GetParam().search);
  physics->LayerCollisions().Set(8, 9, false);
  physics->LayerCollisions().Set(10, 10, false);
  // Made before the first MakeOne, which would otherwise pass a null parent and leave boxes 360
  // times too large in the world.
  scaledRoot = &world->CreateEntity("Gameplay Root");
  scaledRoot->SetLocalScale({1 / 360.0f, 1 / 360.0f});
  for (int i = 0; i < 150; ++i) MakeOne();

  // Empty at first, so every pair touching after the first step counts as new.
  std::set<std::string> before;
  for (int step = 0; step < 30; ++step) {
    Step();
    // Taken after the step and before Shake, so the definition is worked out on the same
    // transforms the step saw.
    const std::set<std::string> now = Touching();
    std::vector<std::string> heard = TakeLog();
    // Only the content is compared, not the order of the callbacks. Duplicates survive sorting, so
    // a contact reported twice still fails.
    std::sort(heard.begin(), heard.end());
    ASSERT_EQ(heard, Heard(before, now, Triggers())) << "step " << step;
    // The log shows only beginnings; the count also catches contacts that ended but were kept.
    ASSERT_EQ(physics->ContactCount(), now.size()) << "step " << step;
    before = now;
    Shake();
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, SweepPropertyTest,
                         ::testing::Values(SceneCase{1, PairSearch::SortAndSweep}, SceneCase{2, PairSearch::SortAndSweep},
                                           SceneCase{3, PairSearch::SortAndSweep}, SceneCase{4, PairSearch::SortAndSweep},
                                           SceneCase{5, PairSearch::SortAndSweep}, SceneCase{1, PairSearch::AllPairs},
                                           SceneCase{2, PairSearch::AllPairs}),
                         [](const auto& info) {
                           // Seeds 1 and 2 run under both searches, so the name needs the search
                           // as well as the seed to be unique.
                           return std::string(info.param.search == PairSearch::AllPairs ? "AllPairs" : "Sweep") +
                                  std::to_string(info.param.seed);
                         });

/// Pairs as sorted keys, for comparing the two searches.
std::vector<std::uint64_t> Keys(const std::vector<ProxyPair>& pairs) {
  // A vector and not a set, so a pair found twice by one search makes the comparison fail.
  std::vector<std::uint64_t> keys;
  for (const ProxyPair& p : pairs) keys.push_back(p.key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

TEST(SortAndSweep, AgreesWithAllPairsAsProxiesMoveJoinAndSleep) {
  std::mt19937 random(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  CollisionMatrix matrix;
  matrix.Set(1, 2, false);
  std::vector<Proxy> proxies;
  std::vector<int> owners(400);
  auto place = [&](Proxy& p) {
    // Width and height are never negative, which keeps min at or below max on both axes.
    const float x = uniform(-20, 20), y = uniform(-2, 2), w = uniform(0, 2), h = uniform(0, 1);
    p.minX = x;
    p.maxX = x + w;
    p.minY = y;
    p.maxY = y + h;
  };
  std::uint32_t nextId = 1;
  auto join = [&](int count) {
    for (int i = 0; i < count; ++i) {
      Proxy p;
      place(p);
      p.id = nextId++;
      p.layer = static_cast<int>(random() % 3);
      p.active = true;
      p.entity = reinterpret_cast<const Entity*>(&owners[random() % owners.size()]);  // some share an owner
      proxies.push_back(p);
    }
  };
  join(300);
  // How many proxies at the front took part in the last sort; those behind it have joined since.
  // Round 0 passes 0 of 300, round 1 passes 300 of 310.
  size_t sorted = 0;
  std::vector<ProxyPair> sweep, plain;
  SortAndSweep::OpenLists open;  // kept from round to round, as a physics world keeps them
  for (int round = 0; round < 40; ++round) {
    SortAndSweep::Sort(proxies, sorted);
    // Has to be set before join(10) appends, or the newcomers would be counted as already sorted.
    sorted = proxies.size();
    ASSERT_TRUE(std::is_sorted(proxies.begin(), proxies.end(),
                               [](const Proxy& a, const Proxy& b) { return a.minX < b.minX; }));
    SortAndSweep::FindPairs(proxies, matrix, sweep, open);
    AllPairs::FindPairs(proxies, matrix, plain);
    ASSERT_EQ(Keys(sweep), Keys(plain)) << "round " << round;
    for (Proxy& p : proxies) {
      const float dx = uniform(-0.3f, 0.3f);
      // Both edges move by the same amount, so the width is kept while the front part drifts
      // slightly out of order.
      p.minX += dx;
      p.maxX += dx;
      if (uniform(0, 1) < 0.02f) place(p);
      // Inactive proxies stay in the list and are still sorted, so they can wake in a later round
      // in their right place.
      if (uniform(0, 1) < 0.05f) p.active = !p.active;
    }
    join(10);
  }
}

/// Proxies that joined since the last sort: few are sorted in one way, many another.
class SortOrderTest : public ::testing::TestWithParam<int> {};

TEST_P(SortOrderTest, EqualLeftEdgesKeepTheirOrderOldBeforeNew) {
  // Old proxies in groups of four with one left edge, in order; new ones on the same edges.
  constexpr int kOld = 20;
  std::vector<Proxy> proxies;
  for (int i = 0; i < kOld; ++i) {
    Proxy p;
    // Integer division gives ids 1 to 4 the edge 0, ids 5 to 8 the edge 1, and so on up to edge 4.
    p.minX = static_cast<float>(i / 4);
    p.id = static_cast<std::uint32_t>(i + 1);
    proxies.push_back(p);
  }
  for (int k = 0; k < GetParam(); ++k) {
    Proxy p;
    // Multiplying by 7 makes the new edges arrive unsorted: k = 0, 1, 2, 3 give 0, 1, 3, 0.
    p.minX = static_cast<float>((k * 7 % kOld) / 4);
    p.id = static_cast<std::uint32_t>(100 + k);
    proxies.push_back(p);
  }
  std::vector<Proxy> expected = proxies;
  // A stable sort of the whole list keeps equal edges in list order, and the old proxies stand
  // first there, so it gives exactly the order required.
  std::stable_sort(expected.begin(), expected.end(), [](const Proxy& a, const Proxy& b) { return a.minX < b.minX; });
  SortAndSweep::Sort(proxies, kOld);
  auto ids = [](const std::vector<Proxy>& list) {
    std::vector<std::uint32_t> out;
    for (const Proxy& p : list) out.push_back(p.id);
    return out;
  };
  EXPECT_EQ(ids(proxies), ids(expected));
}

INSTANTIATE_TEST_SUITE_P(Physics, SortOrderTest, ::testing::Values(1, 3, 100));

}  // namespace
}  // namespace lh::test
